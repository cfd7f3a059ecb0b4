/*
 * Reads a doctor record from backend JSON, accepting more than one spelling for several keys, and
 * writes it back under one fixed set of keys. Each key is looked up by its index in a table built
 * at compile time, and a missing text falls back to a default where the record needs one.
 */
#include "core/models/doctor_model.h"

#include "core/models/json_fields.h"
#include "core/models/json_write.h"

namespace {

constexpr auto kDoctorKeys =
    record_json::keyTable("_id", "id", "name", "email", "phoneNumber", "phone", "degree", "specialization", "specialty",
                          "age", "profileImage", "degreeImage", "nicImage", "experience", "consultationFee");
// consteval makes each index a compile-time constant, so every name passed here must be one of the
// table's names.
consteval std::size_t doctorKey(std::string_view name) { return kDoctorKeys.at(name); }

}  // namespace

DoctorModel DoctorModel::fromJson(simdjson::dom::element json) {
  const record_json::JsonFields f("DoctorModel", json, kDoctorKeys);
  Fields out;
  // "_id" wins over "id" when both are sent; with neither, the identifier is empty text.
  out.id = f.text(f.first({doctorKey("_id"), doctorKey("id")})).value_or(QString());
  out.name = f.text(doctorKey("name")).value_or(QStringLiteral("Unknown Doctor"));
  out.email = f.text(doctorKey("email")).value_or(QString());
  out.phoneNumber = f.text(f.first({doctorKey("phoneNumber"), doctorKey("phone")}));
  // The degree is what the clinic shows as the specialty when both are sent.
  out.specialty = f.text(f.first({doctorKey("degree"), doctorKey("specialization"), doctorKey("specialty")}))
                      .value_or(QStringLiteral("General Dentist"));
  // wholeNumber takes integers or numeric texts, and gives nothing rather than throwing for any
  // other value, as for experience and consultationFee below.
  out.age = f.wholeNumber(doctorKey("age"));
  // Unlike specialty this never looks at "specialty": {"specialization":"Ortho","specialty":"X"}
  // gives both fields "Ortho", while {"specialty":"X"} alone gives specialty "X" and no degree.
  out.degree = f.text(f.first({doctorKey("degree"), doctorKey("specialization")}));
  out.profileImage = f.text(doctorKey("profileImage"));
  out.degreeImage = f.text(doctorKey("degreeImage"));
  out.nicImage = f.text(doctorKey("nicImage"));
  out.experience = f.wholeNumber(doctorKey("experience"));
  out.consultationFee = f.wholeNumber(doctorKey("consultationFee"));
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
