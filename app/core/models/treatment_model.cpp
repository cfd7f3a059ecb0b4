/*
 * Decodes a catalogue entry from a parsed simdjson element into immutable shared fields, and
 * encodes one back as ordered JSON for the backend. A missing key leaves the same default the
 * Fields struct declares, so a decoded entry and a default-built one agree.
 */
#include "core/models/treatment_model.h"

#include "core/models/json_fields.h"
#include "core/models/json_write.h"

namespace {

constexpr auto kTreatmentKeys = record_json::keyTable("id", "_id", "name", "description", "category", "cost", "price",
                                                      "durationInMinutes", "isActive");
// This is consteval, so each key name is looked up in the table while compiling, not on every
// decode.
consteval std::size_t treatmentKey(std::string_view name) { return kTreatmentKeys.at(name); }

}  // namespace

Treatment Treatment::fromJson(simdjson::dom::element json) {
  const record_json::JsonFields f("Treatment", json, kTreatmentKeys);
  Fields out;
  // Either "id" or "_id" supplies the identifier; a record with neither gets an empty one.
  out.id = f.textForm(f.first({treatmentKey("id"), treatmentKey("_id")})).value_or(QString());
  out.name = f.textForm(treatmentKey("name")).value_or(QString());
  out.description = f.text(treatmentKey("description")).value_or(QString());
  out.category = f.text(treatmentKey("category"), record_json::Values::repeated).value_or(QStringLiteral("General"));
  // Like the identifier, the cost may come under either of two keys, "cost" or "price", and 0.0
  // when there is none.
  out.cost = f.number(f.first({treatmentKey("cost"), treatmentKey("price")})).value_or(0.0);
  out.durationInMinutes = f.integer(treatmentKey("durationInMinutes")).value_or(0);
  out.isActive = f.flag(treatmentKey("isActive")).value_or(true);
  return Treatment(std::move(out));
}

nlohmann::ordered_json Treatment::toJson() const {
  using json_write::text;
  nlohmann::ordered_json j = nlohmann::ordered_json::object();
  j["name"] = text(f_->name);
  j["description"] = text(f_->description);
  j["category"] = text(f_->category);
  j["cost"] = f_->cost;
  j["durationInMinutes"] = f_->durationInMinutes;
  j["isActive"] = f_->isActive;
  return j;
}

QString Treatment::formattedDuration() const {
  return QString::number(f_->durationInMinutes) + QStringLiteral(" mins");
}
