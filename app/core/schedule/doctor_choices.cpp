/*
 * Turns doctor JSON objects into dropdown entries and maps a chosen value back to a name. Every
 * read goes through memberText, so an id sent as a number is compared as its JSON text.
 */
#include "core/schedule/doctor_choices.h"

namespace doctor_choices {

namespace {

QString valueOf(const nlohmann::ordered_json& doctor) {
  if (auto id = memberText(doctor, "id")) return *id;
  if (auto id = memberText(doctor, "_id")) return *id;
  return {};
}

}  // namespace

std::optional<QString> memberText(const nlohmann::ordered_json& object, const char* key) {
  if (!object.is_object()) return std::nullopt;
  const auto it = object.find(key);
  if (it == object.end() || it->is_null()) return std::nullopt;
  if (it->is_string()) return QString::fromStdString(it->get<std::string>());
  // A non-text value is written as JSON text: 42 gives "42", true gives "true", and arrays or
  // objects give their serialised form.
  return QString::fromStdString(it->dump());
}

std::vector<Choice> choicesOf(const std::vector<nlohmann::ordered_json>& doctors) {
  std::vector<Choice> choices;
  choices.reserve(doctors.size());
  for (const auto& doctor : doctors) {
    // A doctor with neither "id" nor "_id" gets an empty value.
    choices.push_back({memberText(doctor, "name").value_or(QStringLiteral("Unknown")), valueOf(doctor)});
  }
  return choices;
}

std::optional<QString> nameFor(const std::vector<nlohmann::ordered_json>& doctors, const QString& value) {
  for (const auto& doctor : doctors) {
    // An object without identifiers is offered with the empty value but
    // names nobody.
    auto id = memberText(doctor, "id");
    if (!id) id = memberText(doctor, "_id");
    // The first match wins, so when ids are duplicated the earlier object's name is used.
    if (id && *id == value) return memberText(doctor, "name");
  }
  return std::nullopt;
}

}  // namespace doctor_choices
