// Decodes generated answers of 10,000 bookings and 10,000 patients into
// records, beside the floor (simdjson into plain structs of std::string,
// keys found the same way the records find them) and nlohmann's parse of the
// same text, then prints how the records compare with both.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/models/appointment_model.h"
#include "core/models/json_fields.h"
#include "core/models/patient_model.h"
#include "core/models/record_decoding.h"

namespace {

// The size of each generated list and the count printed in the header line; both texts hold
// exactly this many objects.
constexpr int kRecords = 10000;

// Builds one JSON array of bookings by appending formatted objects. Only the first object gets an
// empty prefix, so the result reads "[{...},{...}]" with no leading comma. Day is 1 + i % 28 and
// month is 1 + i % 12, so every date exists; for example, i = 30 gives 2026-07-03 at 15:30.
std::string appointmentsText() {
  std::string out = "[";
  char buffer[1024];
  for (int i = 0; i < kRecords; ++i) {
    std::snprintf(buffer, sizeof buffer,
                  R"(%s{"_id":"65f1c2a9e4b0a1b2c3d%05d","name":"Patient %d","phone":"0300%07d",)"
                  R"("email":"p%d@mail.example","type":"Consultation","date":"2026-%02d-%02d",)"
                  R"("time":"%02d:%02d","status":"Scheduled","doctorName":"Dr. Sana",)"
                  R"("doctorId":"65f1c2a9e4b0a1b2c3d%05d","notes":"Cold pain",)"
                  R"("toothNumber":"%d","affectedArea":"Lower Left","painLocation":"Molar",)"
                  R"("painSeverity":"%d","attachedImage":"img/%05d.jpg",)"
                  R"("startTime":"2026-%02d-%02dT%02d:%02d:00.000Z","createdAt":"2026-01-02T09:12:44.123Z"})",
                  i == 0 ? "" : ",", i, i, 1000000 + i, i, 1 + i % 12, 1 + i % 28, 9 + i % 8, i % 60, i % 7, 1 + i % 32,
                  i % 10, i, 1 + i % 12, 1 + i % 28, 9 + i % 8, i % 60);
    out += buffer;
  }
  return out + "]";
}

// Same scheme as the bookings. Birth years come from "19%02d" with 50 + i % 50, so they run from
// 1950 to 1999; for example, i = 7 gives 1957-08-08.
std::string patientsText() {
  std::string out = "[";
  char buffer[1024];
  for (int i = 0; i < kRecords; ++i) {
    std::snprintf(buffer, sizeof buffer,
                  R"(%s{"_id":"65f1c2a9e4b0a1b2c3d%05d","name":"Patient Name %d","email":"patient%d@mail.example",)"
                  R"("phone":"+92 300 %07d","address":"House %d, Street 4, Gulberg III, Lahore",)"
                  R"("dateOfBirth":"19%02d-%02d-%02dT00:00:00.000Z","gender":"Female","status":"Active",)"
                  R"("avatar":"PN","lastVisit":"2026-%02d-%02dT10:30:00.000Z"})",
                  i == 0 ? "" : ",", i, i, i, 1000000 + i, i % 500, 50 + i % 50, 1 + i % 12, 1 + i % 28, 1 + i % 12,
                  1 + i % 28);
    out += buffer;
  }
  return out + "]";
}

// Each text is built once, on first call, and then shared by every benchmark. main asks for the
// sizes before running anything, so the building never lands inside a timed loop.
const std::string& appointments() {
  static const std::string text = appointmentsText();
  return text;
}
const std::string& patients() {
  static const std::string text = patientsText();
  return text;
}

// The floor: the same parse and key lookup, values copied as std::string.
struct PlainAppointment {
  // One slot per key of kAppointmentKeys; a value's slot index is its key's position in that
  // table. Slots whose key never occurs in the text, such as "summary", stay empty.
  std::string fields[22];
};
struct PlainPatient {
  std::string fields[11];
};

// Both spellings of some keys ("_id" and "id", "phone" and "phoneNumber") get separate slots, so a
// value lands wherever its key points, and nothing is merged.
constexpr auto kAppointmentKeys =
    record_json::keyTable("_id", "id", "name", "patientName", "phone", "phoneNumber", "email", "type", "date", "time",
                          "status", "doctorName", "doctorId", "notes", "summary", "toothNumber", "affectedArea",
                          "painLocation", "painSeverity", "attachedImage", "startTime", "createdAt");
constexpr auto kPatientKeys = record_json::keyTable("id", "_id", "name", "email", "phone", "address", "dateOfBirth",
                                                    "gender", "status", "avatar", "lastVisit");

template <class Plain, class Table>
std::vector<Plain> decodePlain(const std::string& text, const Table& keys) {
  // The parser is static so its buffers are reused across iterations. The elements it returns
  // point into it, so each parse's values must be copied out before the next call.
  static simdjson::dom::parser parser;
  // The generated text is always one top-level array, so the result is unwrapped directly.
  simdjson::dom::array list = parser.parse(text).get_array().value();
  std::vector<Plain> out;
  out.reserve(list.size());
  for (simdjson::dom::element item : list) {
    Plain plain;
    const simdjson::dom::object object = item.get_object().value();
    for (auto field : object) {
      // A key missing from the table, or a value that is not a string, is skipped. Every generated
      // value is quoted, including toothNumber and painSeverity, so all of them are copied.
      const std::size_t k = keys.find(field.key);
      std::string_view value;
      if (k != record_json::kNoKey && field.value.get_string().get(value) == simdjson::SUCCESS)
        plain.fields[k] = std::string(value);
    }
    out.push_back(std::move(plain));
  }
  return out;
}

// The byte count lets the report show input throughput alongside time.
void BM_AppointmentsRecords(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(decodeList<Appointment>(appointments()));
  state.SetBytesProcessed(state.iterations() * appointments().size());
}
void BM_AppointmentsFloor(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(decodePlain<PlainAppointment>(appointments(), kAppointmentKeys));
  state.SetBytesProcessed(state.iterations() * appointments().size());
}
void BM_AppointmentsNlohmann(benchmark::State& state) {
  // Parses into a full ordered document tree but builds no records, which makes it the comparison
  // for the records' decode speed.
  for (auto _ : state) benchmark::DoNotOptimize(nlohmann::ordered_json::parse(appointments()));
  state.SetBytesProcessed(state.iterations() * appointments().size());
}
void BM_PatientsRecords(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(decodeList<Patient>(patients()));
  state.SetBytesProcessed(state.iterations() * patients().size());
}
void BM_PatientsFloor(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(decodePlain<PlainPatient>(patients(), kPatientKeys));
  state.SetBytesProcessed(state.iterations() * patients().size());
}
void BM_PatientsNlohmann(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(nlohmann::ordered_json::parse(patients()));
  state.SetBytesProcessed(state.iterations() * patients().size());
}

BENCHMARK(BM_AppointmentsRecords)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AppointmentsFloor)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AppointmentsNlohmann)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PatientsRecords)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PatientsFloor)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PatientsNlohmann)->Unit(benchmark::kMillisecond);

// Keeps each benchmark's median CPU time (or its single run's) for the
// ratios; CPU time is less swayed than wall time by other work on the machine.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  // The key is the function name without the aggregate suffix, so "BM_X" matches both its median
  // row and a plain run. Rows are recorded before being passed on for normal console printing.
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.error_occurred) continue;
      const std::string& name = run.run_name.function_name;
      if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median")
        medians[name] = run.GetAdjustedCPUTime();
      else if (run.run_type == Run::RT_Iteration)
        singles[name] = run.GetAdjustedCPUTime();
    }
    ConsoleReporter::ReportRuns(runs);
  }
  // Prefers the median, falls back to the single run, and returns nothing for a benchmark that did
  // not run or failed.
  std::optional<double> time(const std::string& name) const {
    if (auto m = medians.find(name); m != medians.end()) return m->second;
    if (auto s = singles.find(name); s != singles.end()) return s->second;
    return std::nullopt;
  }
  std::map<std::string, double> medians, singles;
};

}  // namespace

int main(int argc, char** argv) {
  // Medians of interleaved repetitions, so a busy machine skews all three
  // alike; flags given on the command line come later and win.
  std::vector<char*> args = {argv[0]};
  // Plain char arrays are used because Initialize takes mutable char pointers.
  char repetitions[] = "--benchmark_repetitions=7";
  char interleave[] = "--benchmark_enable_random_interleaving=true";
  char aggregates[] = "--benchmark_report_aggregates_only=true";
  args.insert(args.end(), {repetitions, interleave, aggregates});
  args.insert(args.end(), argv + 1, argv + argc);
  int count = static_cast<int>(args.size());
  // Initialize consumes the flags it knows and lowers count; anything left over is unknown and
  // ends the run with status 1.
  benchmark::Initialize(&count, args.data());
  if (benchmark::ReportUnrecognizedArguments(count, args.data())) return 1;
  // Calling size() here builds both texts before any benchmark starts.
  std::printf("appointments: %.2f MB, patients: %.2f MB, %d records each\n", appointments().size() / 1e6,
              patients().size() / 1e6, kRecords);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  for (const char* name : {"Appointments", "Patients"}) {
    const std::string base = std::string("BM_") + name;
    const auto records = reporter.time(base + "Records");
    const auto floor = reporter.time(base + "Floor");
    const auto nlohmann = reporter.time(base + "Nlohmann");
    // A pair is skipped when a filter or an error left any of its three times missing.
    if (!records || !floor || !nlohmann) continue;
    // For example, records at 40 ms, floor at 25 ms and nlohmann at 200 ms print 1.60 and 0.20.
    std::printf("%s: records / floor = %.2f (target <= 2.00), records / nlohmann = %.2f (target <= 0.25)\n", name,
                *records / *floor, *records / *nlohmann);
  }
  return 0;
}
