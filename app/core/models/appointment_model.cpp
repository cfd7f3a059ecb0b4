#include "core/models/appointment_model.h"

#include "core/models/iso_date.h"
#include "core/models/json_fields.h"
#include "core/models/json_write.h"
#include "core/models/record_text.h"

namespace {

constexpr auto kKeys =
    record_json::keyTable("_id", "id", "name", "patientName", "phone", "phoneNumber", "email", "type", "date", "time",
                          "status", "doctorName", "doctorId", "notes", "summary", "toothNumber", "affectedArea",
                          "painLocation", "painSeverity", "attachedImage", "startTime", "createdAt");
consteval std::size_t key(std::string_view name) { return kKeys.at(name); }

}  // namespace

Appointment Appointment::fromJson(simdjson::dom::element json) {
  const record_json::JsonFields f("Appointment", json, kKeys);
  Fields out;
  out.id = f.text(f.first({key("_id"), key("id")})).value_or(QStringLiteral("N/A"));
  out.patientName = f.text(f.first({key("name"), key("patientName")})).value_or(QStringLiteral("Unknown"));
  out.phoneNumber = f.text(f.first({key("phone"), key("phoneNumber")})).value_or(QStringLiteral("N/A"));
  out.email = f.text(key("email")).value_or(QStringLiteral("N/A"));
  out.type = f.text(key("type"), record_json::Values::repeated).value_or(QStringLiteral("Consultation"));
  std::optional<QString> date = f.text(key("date"), record_json::Values::repeated);
  std::optional<QString> time = f.text(key("time"), record_json::Values::repeated);
  out.status = f.text(key("status"), record_json::Values::repeated).value_or(QStringLiteral("Scheduled"));
  out.doctorName = f.text(key("doctorName"), record_json::Values::repeated).value_or(QStringLiteral("Auto"));
  out.doctorId = f.textForm(key("doctorId"), record_json::Values::repeated).value_or(QString());
  out.summary = f.text(f.first({key("notes"), key("summary")})).value_or(QString());
  out.toothNumber = f.textForm(key("toothNumber"), record_json::Values::repeated).value_or(QString());
  out.affectedArea = f.textForm(key("affectedArea"), record_json::Values::repeated).value_or(QString());
  out.painLocation = f.textForm(key("painLocation"), record_json::Values::repeated).value_or(QString());
  out.painSeverity = f.textForm(key("painSeverity"), record_json::Values::repeated).value_or(QString());
  out.attachedImage = f.textForm(key("attachedImage")).value_or(QString());

  // The moment is read as text even when date and time are given, so a
  // malformed booking fails the same way whatever else it carries; it is
  // only parsed when a part is missing.
  const std::size_t momentKey = f.first({key("startTime"), key("createdAt")});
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
