#include "core/models/patient_model.h"

#include "core/models/json_fields.h"
#include "core/models/json_write.h"
#include "core/models/record_text.h"

namespace {

constexpr auto kPatientKeys = record_json::keyTable("id", "_id", "name", "email", "phone", "address", "dateOfBirth",
                                                    "gender", "status", "avatar", "lastVisit");
consteval std::size_t patientKey(std::string_view name) { return kPatientKeys.at(name); }

}  // namespace

Patient Patient::fromJson(simdjson::dom::element json) {
  const record_json::JsonFields f("Patient", json, kPatientKeys);
  Fields out;
  out.id = f.text(f.first({patientKey("id"), patientKey("_id")})).value_or(QString());
  std::optional<QString> name = f.text(patientKey("name"));
  out.email = f.text(patientKey("email"));
  out.phone = f.text(patientKey("phone")).value_or(QString());
  out.address = f.text(patientKey("address"));
  out.dateOfBirth = f.strictDate(patientKey("dateOfBirth"));
  out.gender = f.text(patientKey("gender"), record_json::Values::repeated);
  out.status = f.text(patientKey("status"), record_json::Values::repeated).value_or(QStringLiteral("Active"));
  out.avatar = f.text(patientKey("avatar"), record_json::Values::repeated);
  if (!out.avatar) out.avatar = record_text::avatarInitials(name);
  out.lastVisit = f.strictDate(patientKey("lastVisit"));
  out.name = name.value_or(QString());
  return Patient(std::move(out));
}

nlohmann::ordered_json Patient::toJson() const {
  using namespace json_write;
  nlohmann::ordered_json j = nlohmann::ordered_json::object();
  j["name"] = text(f_->name);
  j["email"] = text(f_->email);
  j["phone"] = text(f_->phone);
  j["address"] = text(f_->address);
  j["dateOfBirth"] = date(f_->dateOfBirth);
  j["gender"] = text(f_->gender);
  j["status"] = text(f_->status);
  j["avatar"] = text(f_->avatar);
  return j;
}

int Patient::age() const {
  if (!f_->dateOfBirth || !f_->dateOfBirth->isValid()) return 0;
  return QDate::currentDate().year() - f_->dateOfBirth->date().year();
}
