#include "core/models/doctor_model.h"

#include "core/models/json_fields.h"
#include "core/models/json_write.h"

namespace {

constexpr auto kKeys =
    record_json::keyTable("_id", "id", "name", "email", "phoneNumber", "phone", "degree", "specialization", "specialty",
                          "age", "profileImage", "degreeImage", "nicImage", "experience", "consultationFee");
consteval std::size_t key(std::string_view name) { return kKeys.at(name); }

}  // namespace

DoctorModel DoctorModel::fromJson(simdjson::dom::element json) {
  const record_json::JsonFields f("DoctorModel", json, kKeys);
  Fields out;
  out.id = f.text(f.first({key("_id"), key("id")})).value_or(QString());
  out.name = f.text(key("name")).value_or(QStringLiteral("Unknown Doctor"));
  out.email = f.text(key("email")).value_or(QString());
  out.phoneNumber = f.text(f.first({key("phoneNumber"), key("phone")}));
  // The degree is what the clinic shows as the specialty when both are sent.
  out.specialty = f.text(f.first({key("degree"), key("specialization"), key("specialty")}))
                      .value_or(QStringLiteral("General Dentist"));
  out.age = f.wholeNumber(key("age"));
  out.degree = f.text(f.first({key("degree"), key("specialization")}));
  out.profileImage = f.text(key("profileImage"));
  out.degreeImage = f.text(key("degreeImage"));
  out.nicImage = f.text(key("nicImage"));
  out.experience = f.wholeNumber(key("experience"));
  out.consultationFee = f.wholeNumber(key("consultationFee"));
  return DoctorModel(std::move(out));
}

nlohmann::ordered_json DoctorModel::toJson() const {
  using json_write::integer;
  using json_write::text;
  nlohmann::ordered_json j = nlohmann::ordered_json::object();
  j["id"] = text(f_->id);
  j["name"] = text(f_->name);
  j["email"] = text(f_->email);
  j["phoneNumber"] = text(f_->phoneNumber);
  j["specialty"] = text(f_->specialty);
  j["age"] = integer(f_->age);
  j["degree"] = text(f_->degree);
  j["profileImage"] = text(f_->profileImage);
  j["degreeImage"] = text(f_->degreeImage);
  j["nicImage"] = text(f_->nicImage);
  j["experience"] = integer(f_->experience);
  j["consultationFee"] = integer(f_->consultationFee);
  return j;
}
