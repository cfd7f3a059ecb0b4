/*
 * Reads a patient from one JSON object, writes its editable fields back out, and derives an age.
 * Texts go through one RecordTexts block, so their targets in out are filled only by finish.
 * Anything that reads them must come after that call.
 */
#include "core/models/patient_model.h"

#include "core/models/clock.h"
#include "core/models/json_fields.h"
#include "core/models/json_write.h"
#include "core/models/record_text.h"

namespace {

constexpr auto kPatientKeys = record_json::keyTable("id", "_id", "name", "email", "phone", "address", "dateOfBirth",
                                                    "gender", "status", "avatar", "lastVisit");
consteval std::size_t patientKey(std::string_view name) { return kPatientKeys.at(name); }

}  // namespace

Patient Patient::fromJson(simdjson::dom::element json) {
  using record_json::Values;
  const record_json::JsonFields f("Patient", json, kPatientKeys);
  record_json::RecordTexts texts(f);
  Fields out;
  texts.text(out.id, f.first({patientKey("id"), patientKey("_id")}));
  // hasName keeps whether "name" counted, because out.name stays empty until finish runs.
  const bool hasName = texts.text(out.name, patientKey("name"));
  texts.text(out.email, patientKey("email"));
  texts.text(out.phone, patientKey("phone"));
  texts.text(out.address, patientKey("address"));
  out.dateOfBirth = f.strictDate(patientKey("dateOfBirth"));
  texts.text(out.gender, patientKey("gender"), Values::repeated);
  // The optional overload reports whether "status" counted, so "Active" goes only where no value
  // came.
  if (!texts.text(out.status, patientKey("status"), Values::repeated)) out.status = QStringLiteral("Active");
  texts.text(out.avatar, patientKey("avatar"), Values::repeated);
  out.lastVisit = f.strictDate(patientKey("lastVisit"));
  // This must run before the avatar check below reads out.avatar and out.name. It must also run
  // while json, which the waiting texts point into, is still alive.
  texts.finish();
  if (!out.avatar) out.avatar = record_text::avatarInitials(hasName ? std::optional(out.name) : std::nullopt);
  return Patient(std::move(out));
}

// id and lastVisit are not written. Absent optionals become null rather than being dropped, so all
// eight keys always appear.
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
  // Only calendar years are compared. A birth year Y gives the current year minus Y all year long,
  // including before the birthday.
  if (!f_->dateOfBirth || !f_->dateOfBirth->isValid()) return 0;
  return Clock::currentDate().year() - f_->dateOfBirth->date().year();
}
