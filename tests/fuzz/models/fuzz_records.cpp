// Hostile answers against every record reader, the raw JSON conversion and
// the date parser. The first byte picks the target, the rest is its text.
// A reader may refuse with ModelFormatError; anything else escaping, a
// sanitizer report or a broken invariant is a finding.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/models/appointment_model.h"
#include "core/models/clinic_settings_model.h"
#include "core/models/dental_chart_model.h"
#include "core/models/doctor_model.h"
#include "core/models/invoice_model.h"
#include "core/models/iso_date.h"
#include "core/models/json_convert.h"
#include "core/models/model_format_error.h"
#include "core/models/notification_model.h"
#include "core/models/patient_model.h"
#include "core/models/record_decoding.h"
#include "core/models/report_model.h"
#include "core/models/treatment_model.h"
#include "core/models/user_model.h"

namespace {

void check(bool holds) {
  if (!holds) __builtin_trap();
}

// Writers must always give JSON that nlohmann can print.
template <class T>
void write(const T& record) {
  (void)record.toJson().dump();
}

void exercise(const Patient& p) {
  write(p);
  (void)p.age();
}
void exercise(const Appointment& a) {
  write(a);
  check(!a.initial().isEmpty());
}
void exercise(const DoctorModel& d) { write(d); }
void exercise(const Treatment& t) {
  write(t);
  (void)t.formattedDuration();
}
void exercise(const User& u) {
  write(u);
  // What the session storage keeps must read back.
  check(decodeObject<User>(u.toJson().dump()).id() == u.id());
}
void exercise(const ToothRecord& t) {
  write(t);
  (void)t.toothName();
}
void exercise(const DentalChart& c) {
  write(c);
  check(c.teeth().size() == 32);
  for (int n = 1; n <= 32; ++n) check(c.teeth()[n - 1].toothNumber() == n);
  const int counted = c.healthyCount() + c.cavityCount() + c.filledCount() + c.crownCount() + c.missingCount() +
                      c.rctCount() + c.implantCount();
  check(counted <= 32);
  (void)c.getTooth(40).toothName();
}
void exercise(const Invoice& i) { write(i); }
void exercise(const ClinicSettings& s) {
  write(s);
  check(decodeObject<ClinicSettings>(s.toJson().dump()).workingDays() == s.workingDays());
}
void exercise(const ReportSummary&) {}
void exercise(const RevenueData&) {}
void exercise(const TreatmentDistribution&) {}
void exercise(const NotificationModel& n) { (void)n.createdAt().isValid(); }

template <class T>
void object(std::string_view text) {
  exercise(decodeObject<T>(text));
}

void dates(std::string_view text) {
  const std::optional<QDateTime> moment = iso_date::parse(text);
  if (!moment) return;
  check(moment->isValid());
  // What the writers send must read back as the same instant.
  const std::optional<QDateTime> back = iso_date::parse(iso_date::format(*moment));
  check(back.has_value() && back->toMSecsSinceEpoch() == moment->toMSecsSinceEpoch());
}

void raw(std::string_view text) {
  const nlohmann::ordered_json value = parseOrderedJson(text);
  // The conversion keeps everything: printing and converting again is stable.
  const std::string printed = value.dump();
  check(parseOrderedJson(printed).dump() == printed);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
  try {
    switch (data[0] % 16) {
      case 0: object<Patient>(text); break;
      case 1: object<Appointment>(text); break;
      case 2: object<DoctorModel>(text); break;
      case 3: object<Treatment>(text); break;
      case 4: object<User>(text); break;
      case 5: object<ToothRecord>(text); break;
      case 6: object<DentalChart>(text); break;
      case 7: object<Invoice>(text); break;
      case 8: object<ClinicSettings>(text); break;
      case 9: object<ReportSummary>(text); break;
      case 10: object<RevenueData>(text); break;
      case 11: object<TreatmentDistribution>(text); break;
      case 12: object<NotificationModel>(text); break;
      case 13: dates(text); break;
      case 14: raw(text); break;
      case 15:
        for (const Appointment& a : decodeList<Appointment>(text)) exercise(a);
        break;
    }
  } catch (const ModelFormatError&) {
  }
  return 0;
}
