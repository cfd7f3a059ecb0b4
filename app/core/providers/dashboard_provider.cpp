/*
 * Loads the dashboard summary from /dashboard/summary, parsing the body with simdjson on the
 * answer worker. Absent members read as zero or empty, while members of the wrong type throw
 * ModelFormatError. fetchSummary takes a NewestFetch ticket so only the latest fetch writes. Any
 * non-200 answer, exception or parse failure replaces the whole state with a fixed sample summary
 * built from the recent and stat helpers.
 */
#include "core/providers/dashboard_provider.h"

#include <exception>
#include <limits>

#include "core/models/json_convert.h"
#include "core/models/json_document.h"
#include "core/models/record_decoding.h"
#include "core/services/answer_worker.h"
#include "core/services/api_service.h"

namespace {

using json = nlohmann::ordered_json;

const QString kSummaryPath = QStringLiteral("/dashboard/summary");

// An absent key gives 0; a value that is not an integer, or that lies outside int's range (e.g.
// 3000000000), throws with the key's name.
int integerMember(simdjson::dom::element object, std::string_view key) {
  const auto value = jsonMember(object, key);
  if (!value) return 0;
  int64_t number = 0;
  if (value->get_int64().get(number) != simdjson::SUCCESS || number < std::numeric_limits<int>::min() ||
      number > std::numeric_limits<int>::max()) {
    throw ModelFormatError("\"" + std::string(key) + "\" is not an integer");
  }
  return static_cast<int>(number);
}

// An absent key gives 0.0; is_number also admits integers, so 5 reads as 5.0, and any other type
// throws.
double numberMember(simdjson::dom::element object, std::string_view key) {
  const auto value = jsonMember(object, key);
  if (!value) return 0.0;
  double number = 0.0;
  if (!value->is_number() || value->get_double().get(number) != simdjson::SUCCESS) {
    throw ModelFormatError("\"" + std::string(key) + "\" is not a number");
  }
  return number;
}

// An absent key gives an empty list; each element is converted with toOrderedJson, keeping its
// members' order.
std::vector<json> listMember(simdjson::dom::element object, std::string_view key) {
  const auto value = jsonMember(object, key);
  if (!value) return {};
  std::vector<json> items;
  for (simdjson::dom::element item : record_json::requireList(*value)) items.push_back(toOrderedJson(item));
  return items;
}

DashboardState readSummary(const QByteArray& body) {
  const JsonDocument document(std::string_view(body.constData(), body.size()));
  const simdjson::dom::element root = document.root();
  // Starts from the defaults, so a member missing from the answer stays zero or empty.
  DashboardState summary;
  summary.totalAppointments = integerMember(root, "totalAppointments");
  summary.totalPatients = integerMember(root, "totalPatients");
  summary.totalRevenue = numberMember(root, "totalRevenue");
  summary.recentAppointments = listMember(root, "recentAppointments");
  summary.stats = listMember(root, "stats");
  return summary;
}

// Not a coroutine: the job's lambda stays out of the awaiting frame.
QCoro::Task<DashboardState> summaryOffThread(QByteArray body) {
  // The body is moved into the job's lambda so the worker holds its own bytes while parsing.
  return answer_worker::run<DashboardState>([body = std::move(body)] { return readSummary(body); });
}

json recent(const char* id, const char* name, const char* phone, const char* type, const char* status, const char* time,
            const char* date) {
  return {{"_id", id},        {"name", name}, {"phone", phone}, {"type", type},
          {"status", status}, {"time", time}, {"date", date}};
}

json stat(const char* title, json value, const char* trend) {
  // isPositive is fixed at true for these samples; value may be a number or text, as with the
  // revenue "$2,450".
  return {{"title", title}, {"value", std::move(value)}, {"trend", trend}, {"isPositive", true}};
}

}  // namespace

// Each engaged argument replaces its field and the vectors are moved in; no field can be reset to
// its default this way.
DashboardState DashboardState::copyWith(std::optional<int> totalAppointments, std::optional<int> totalPatients,
                                        std::optional<double> totalRevenue,
                                        std::optional<std::vector<nlohmann::ordered_json>> recentAppointments,
                                        std::optional<std::vector<nlohmann::ordered_json>> stats) const {
  DashboardState next = *this;
  if (totalAppointments) next.totalAppointments = *totalAppointments;
  if (totalPatients) next.totalPatients = *totalPatients;
  if (totalRevenue) next.totalRevenue = *totalRevenue;
  if (recentAppointments) next.recentAppointments = std::move(*recentAppointments);
  if (stats) next.stats = std::move(*stats);
  return next;
}

DashboardNotifier::DashboardNotifier(state::Container& container)
    : state::StateNotifier<DashboardState>(container, DashboardState{}), api_(std::make_unique<ApiService>()) {
  // The first fetch is queued rather than started inside the constructor, and its task is not
  // kept.
  state::scheduleMicrotask(this, [this] { fetchSummary(); });
}

DashboardNotifier::~DashboardNotifier() = default;

QCoro::Task<> DashboardNotifier::fetchSummary() {
  const NewestFetch::Ticket fetch = fetches_.start();
  std::optional<DashboardState> summary;
  try {
    const ApiResponse response = co_await api_->get(kSummaryPath);
    // A superseded answer is not parsed at all, and a non-200 answer leaves summary empty, which
    // leads to the fallback.
    if (response.statusCode == 200 && fetch.isNewest()) {
      summary = co_await summaryOffThread(response.body);
    }
  } catch (const std::exception&) {
    // Any failure shows the built-in summary.
  }
  // Checked after the catch as well, so a superseded fetch writes neither its summary nor the
  // fallback.
  if (!fetch.isNewest()) co_return;
  if (summary) {
    // Replaces the whole state rather than merging through copyWith.
    setState(std::move(*summary));
  } else {
    _setFallbackSummary();
  }
}

// The sample patients of the patient holder, on the dates of the sample bookings.
void DashboardNotifier::_setFallbackSummary() {
  // A fresh state, so nothing from an earlier successful summary survives the fallback.
  DashboardState summary;
  summary.totalAppointments = 12;
  summary.totalPatients = 18;
  summary.totalRevenue = 2450.0;
  summary.stats = {
      stat("Appointments", 12, "Confirmed"),
      stat("Patients", 18, "Active"),
      stat("Revenue", "$2,450", "+14%"),
  };
  summary.recentAppointments = {
      recent("rec-1", "Ayesha Siddiqui", "+92 311 4567801", "Dental Consultation", "scheduled", "10:00 AM",
             "2026-09-30"),
      recent("rec-2", "Hamza Tariq", "+92 312 4567802", "Teeth Cleaning", "confirmed", "11:30 AM", "2026-09-30"),
      recent("rec-3", "Mariam Javed", "+92 313 4567803", "Root Canal Treatment", "completed", "02:00 PM", "2026-09-29"),
  };
  setState(std::move(summary));
}
