#include "core/models/appointment_model.h"

#include "core/models/iso_date.h"
#include "core/models/json_fields.h"
#include "core/models/json_write.h"
#include "core/models/record_text.h"

namespace {

constexpr auto kAppointmentKeys =
    record_json::keyTable("_id", "id", "name", "patientName", "phone", "phoneNumber", "email", "type", "date", "time",
                          "status", "doctorName", "doctorId", "notes", "summary", "toothNumber", "affectedArea",
                          "painLocation", "painSeverity", "attachedImage", "startTime", "createdAt");
consteval std::size_t appointmentKey(std::string_view name) { return kAppointmentKeys.at(name); }

}  // namespace

Appointment Appointment::fromJson(simdjson::dom::element json) {
  const record_json::JsonFields f("Appointment", json, kAppointmentKeys);
  Fields out;
  out.id = f.text(f.first({appointmentKey("_id"), appointmentKey("id")})).value_or(QStringLiteral("N/A"));
  out.patientName =
      f.text(f.first({appointmentKey("name"), appointmentKey("patientName")})).value_or(QStringLiteral("Unknown"));
  out.phoneNumber =
      f.text(f.first({appointmentKey("phone"), appointmentKey("phoneNumber")})).value_or(QStringLiteral("N/A"));
  out.email = f.text(appointmentKey("email")).value_or(QStringLiteral("N/A"));
  out.type = f.text(appointmentKey("type"), record_json::Values::repeated).value_or(QStringLiteral("Consultation"));
  std::optional<QString> date = f.text(appointmentKey("date"), record_json::Values::repeated);
  std::optional<QString> time = f.text(appointmentKey("time"), record_json::Values::repeated);
  out.status = f.text(appointmentKey("status"), record_json::Values::repeated).value_or(QStringLiteral("Scheduled"));
  out.doctorName = f.text(appointmentKey("doctorName"), record_json::Values::repeated).value_or(QStringLiteral("Auto"));
  out.doctorId = f.textForm(appointmentKey("doctorId"), record_json::Values::repeated).value_or(QString());
  out.summary = f.text(f.first({appointmentKey("notes"), appointmentKey("summary")})).value_or(QString());
  out.toothNumber = f.textForm(appointmentKey("toothNumber"), record_json::Values::repeated).value_or(QString());
  out.affectedArea = f.textForm(appointmentKey("affectedArea"), record_json::Values::repeated).value_or(QString());
  out.painLocation = f.textForm(appointmentKey("painLocation"), record_json::Values::repeated).value_or(QString());
  out.painSeverity = f.textForm(appointmentKey("painSeverity"), record_json::Values::repeated).value_or(QString());
  out.attachedImage = f.textForm(appointmentKey("attachedImage")).value_or(QString());

  // The moment is read as text even when date and time are given, so a
  // malformed booking fails the same way whatever else it carries; it is
  // only parsed when a part is missing.
  const std::size_t momentKey = f.first({appointmentKey("startTime"), appointmentKey("createdAt")});
  std::string_view momentText;
  if (f.has(momentKey) && f.raw(momentKey)->get_string().get(momentText) != simdjson::SUCCESS)
    f.fail(momentKey, "must be a text");
  if (date && time) {
    out.date = std::move(*date);
    out.time = std::move(*time);
  } else {
    const QDateTime moment = iso_date::parse(momentText).value_or(QDateTime::currentDateTime());
    out.date = date ? std::move(*date) : moment.date().toString(QStringLiteral("yyyy-MM-dd"));
    out.time = time ? std::move(*time) : moment.time().toString(QStringLiteral("HH:mm"));
  }
  return Appointment(std::move(out));
}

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
  if (f_->patientName.isEmpty()) return QStringLiteral("U");
  return record_text::leadingUpper(f_->patientName, 1);
}
