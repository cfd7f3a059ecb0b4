/*
 * Reads and writes the clinic's settings and lists the fixed booking slots. fromJson starts from
 * the defaults in Fields and replaces each one only when its key yields a value. logoUrl is the
 * exception: it is set either way, so it ends absent when the key gives nothing. toJson writes all
 * eight keys back.
 */
#include "core/models/clinic_settings_model.h"

#include "build_settings.h"
#include "core/models/json_fields.h"
#include "core/models/json_write.h"

namespace {

constexpr auto kClinicSettingsKeys = record_json::keyTable("clinicName", "address", "phone", "email", "openingTime",
                                                           "closingTime", "workingDays", "logoUrl");
consteval std::size_t clinicSettingsKey(std::string_view name) { return kClinicSettingsKeys.at(name); }

}  // namespace

// The placeholders come from the build settings rather than from this class.
QString ClinicSettings::defaultAddress() { return QString::fromUtf8(build_settings::kPlaceholderAddress); }

QString ClinicSettings::defaultEmail() { return QString::fromUtf8(build_settings::kPlaceholderEmail); }

QStringList ClinicSettings::defaultWorkingDays() {
  return {QStringLiteral("Mon"), QStringLiteral("Tue"), QStringLiteral("Wed"),
          QStringLiteral("Thu"), QStringLiteral("Fri"), QStringLiteral("Sat")};
}

ClinicSettings ClinicSettings::fromJson(simdjson::dom::element json) {
  const record_json::JsonFields f("ClinicSettings", json, kClinicSettingsKeys);
  Fields out;
  // Each optional replaces the default only when set, so a missing "openingTime" leaves "09:00
  // AM".
  if (auto v = f.text(clinicSettingsKey("clinicName"))) out.clinicName = std::move(*v);
  if (auto v = f.text(clinicSettingsKey("address"))) out.address = std::move(*v);
  if (auto v = f.text(clinicSettingsKey("phone"))) out.phone = std::move(*v);
  if (auto v = f.text(clinicSettingsKey("email"))) out.email = std::move(*v);
  if (auto v = f.text(clinicSettingsKey("openingTime"))) out.openingTime = std::move(*v);
  if (auto v = f.text(clinicSettingsKey("closingTime"))) out.closingTime = std::move(*v);
  if (auto v = f.textFormList(clinicSettingsKey("workingDays"))) out.workingDays = std::move(*v);
  out.logoUrl = f.text(clinicSettingsKey("logoUrl"));
  return ClinicSettings(std::move(out));
}

nlohmann::ordered_json ClinicSettings::toJson() const {
  using json_write::text;
  nlohmann::ordered_json j = nlohmann::ordered_json::object();
  j["clinicName"] = text(f_.clinicName);
  j["address"] = text(f_.address);
  j["phone"] = text(f_.phone);
  j["email"] = text(f_.email);
  j["openingTime"] = text(f_.openingTime);
  j["closingTime"] = text(f_.closingTime);
  j["workingDays"] = json_write::texts(f_.workingDays);
  j["logoUrl"] = text(f_.logoUrl);
  return j;
}

// Fifteen entries at half-hour steps in two runs: eight in the morning, from 09:00 AM to 12:30 PM,
// and seven in the afternoon, from 02:00 PM to 05:00 PM.
QStringList ClinicSchedule::getTimeSlots() {
  return {QStringLiteral("09:00 AM"), QStringLiteral("09:30 AM"), QStringLiteral("10:00 AM"),
          QStringLiteral("10:30 AM"), QStringLiteral("11:00 AM"), QStringLiteral("11:30 AM"),
          QStringLiteral("12:00 PM"), QStringLiteral("12:30 PM"), QStringLiteral("02:00 PM"),
          QStringLiteral("02:30 PM"), QStringLiteral("03:00 PM"), QStringLiteral("03:30 PM"),
          QStringLiteral("04:00 PM"), QStringLiteral("04:30 PM"), QStringLiteral("05:00 PM")};
}
