/*
 * Reads and writes a booking's JSON. fromJson looks keys up through a fixed key table and fills
 * each text through RecordTexts, with a fallback where one is given. After finish has run, it
 * fills a missing date or time from the start or creation moment, or from Clock when that moment
 * is absent or cannot be parsed. toJson writes the texts back without the identifier.
 */
#include "core/models/appointment_model.h"

#include "core/models/clock.h"
#include "core/models/iso_date.h"
#include "core/models/json_fields.h"
#include "core/models/json_write.h"
#include "core/models/record_text.h"

namespace {

// Every key fromJson asks for; appointmentKey turns a name into its index while compiling.
constexpr auto kAppointmentKeys =
    record_json::keyTable("_id", "id", "name", "patientName", "phone", "phoneNumber", "email", "type", "date", "time",
                          "status", "doctorName", "doctorId", "notes", "summary", "toothNumber", "affectedArea",
                          "painLocation", "painSeverity", "attachedImage", "startTime", "createdAt");
consteval std::size_t appointmentKey(std::string_view name) { return kAppointmentKeys.at(name); }

}  // namespace

Appointment Appointment::fromJson(simdjson::dom::element json) {
  using record_json::Values;
  const record_json::JsonFields f("Appointment", json, kAppointmentKeys);
  record_json::RecordTexts texts(f);
  Fields out;
  // For each pair, either key can fill the field, as f.first chooses between them; the given
  // fallback stands in when no text results.
  texts.text(out.id, f.first({appointmentKey("_id"), appointmentKey("id")}), QStringLiteral("N/A"));
  texts.text(out.patientName, f.first({appointmentKey("name"), appointmentKey("patientName")}),
             QStringLiteral("Unknown"));
  texts.text(out.phoneNumber, f.first({appointmentKey("phone"), appointmentKey("phoneNumber")}), QStringLiteral("N/A"));
  texts.text(out.email, appointmentKey("email"), QStringLiteral("N/A"));
  texts.text(out.type, appointmentKey("type"), QStringLiteral("Consultation"), Values::repeated);
  // The returned flags decide below whether the date or the time must come from a moment instead.
  const bool hasDate = texts.text(out.date, appointmentKey("date"), QString(), Values::repeated);
  const bool hasTime = texts.text(out.time, appointmentKey("time"), QString(), Values::repeated);
  texts.text(out.status, appointmentKey("status"), QStringLiteral("Scheduled"), Values::repeated);
  texts.text(out.doctorName, appointmentKey("doctorName"), QStringLiteral("Auto"), Values::repeated);
  texts.textForm(out.doctorId, appointmentKey("doctorId"), QString(), Values::repeated);
  texts.text(out.summary, f.first({appointmentKey("notes"), appointmentKey("summary")}));
  texts.textForm(out.toothNumber, appointmentKey("toothNumber"), QString(), Values::repeated);
  texts.textForm(out.affectedArea, appointmentKey("affectedArea"), QString(), Values::repeated);
  texts.textForm(out.painLocation, appointmentKey("painLocation"), QString(), Values::repeated);
  texts.textForm(out.painSeverity, appointmentKey("painSeverity"), QString(), Values::repeated);
  texts.textForm(out.attachedImage, appointmentKey("attachedImage"));

  // The moment is read as text even when date and time are given, so a
  // malformed booking fails the same way whatever else it carries; it is
  // only parsed when a part is missing.
  const std::size_t momentKey = f.first({appointmentKey("startTime"), appointmentKey("createdAt")});
  // Stays empty when neither "startTime" nor "createdAt" is present.
  std::string_view momentText;
  if (f.has(momentKey) && f.raw(momentKey)->get_string().get(momentText) != simdjson::SUCCESS)
    f.fail(momentKey, "must be a text");
  // finish runs after the moment's check and before any field is derived from a moment.
  texts.finish();
  if (!hasDate || !hasTime) {
    // Only the missing part is replaced: a present date is kept even when the time comes from the
    // moment. The time keeps hours and minutes only, so seconds are dropped. The date is written
    // in yyyy-MM-dd form.
    const QDateTime moment = iso_date::parse(momentText).value_or(Clock::currentDateTime());
    if (!hasDate) out.date = moment.date().toString(QStringLiteral("yyyy-MM-dd"));
    if (!hasTime) out.time = moment.time().toString(QStringLiteral("HH:mm"));
  }
  return Appointment(std::move(out));
}

// Keys follow the order of Fields, without id, and every value goes through json_write::text.
nlohmann::ordered_json Appointment::toJson() const {
  using json_write::text;
  nlohmann::ordered_json j = nlohmann::ordered_json::object();
  j["patientName"] = text(f_->patientName);
  j["phoneNumber"] = text(f_->phoneNumber);
  j["email"] = text(f_->email);
  j["type"] = text(f_->type);
  j["date"] = text(f_->date);
  j["time"] = text(f_->time);
  j["status"] = text(f_->status);
  j["doctorName"] = text(f_->doctorName);
  j["doctorId"] = text(f_->doctorId);
  j["summary"] = text(f_->summary);
  j["toothNumber"] = text(f_->toothNumber);
  j["affectedArea"] = text(f_->affectedArea);
  j["painLocation"] = text(f_->painLocation);
  j["painSeverity"] = text(f_->painSeverity);
  j["attachedImage"] = text(f_->attachedImage);
  return j;
}

QString Appointment::initial() const {
  // An empty name gives "U" without calling leadingUpper; otherwise "patient" gives "P".
  if (f_->patientName.isEmpty()) return QStringLiteral("U");
  return record_text::leadingUpper(f_->patientName, 1);
}
