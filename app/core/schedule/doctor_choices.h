// The doctor entries of the booking and blocking dialogs, read from the
// doctor objects exactly as the backend sent them.
#pragma once

#include <optional>
#include <vector>

#include <QString>
#include <nlohmann/json.hpp>

namespace doctor_choices {

struct Choice {
  QString label;  // "name" as text, else "Unknown"
  QString value;  // "id" as text, else "_id" as text, else ""
};

// A member as text: a text as it stands, a number or flag written out; none
// when absent or null.
std::optional<QString> memberText(const nlohmann::ordered_json& object, const char* key);

// One entry per object, in list order.
std::vector<Choice> choicesOf(const std::vector<nlohmann::ordered_json>& doctors);

// The "name" of the first object whose "id" (else "_id") as text equals
// `value`; none when no object matches or the match has no name. An object
// with neither never matches, not even the empty value.
std::optional<QString> nameFor(const std::vector<nlohmann::ordered_json>& doctors, const QString& value);

}  // namespace doctor_choices
