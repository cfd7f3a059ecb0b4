// Small text rules shared by several records.
#pragma once

#include <optional>

#include <QString>

namespace record_text {

// The first `count` characters of `text` (whole characters, not halves of a
// surrogate pair), upper-cased; fewer when the text is shorter.
QString leadingUpper(const QString& text, int count);

// Avatar initials of a name: "??" without a name or for an empty one,
// otherwise its first two characters upper-cased.
QString avatarInitials(const std::optional<QString>& name);

// A doctor's name with "Dr. " before it, unless it already starts with "dr"
// in any letter case: "Blue Wing" gives "Dr. Blue Wing", "Dr. Oak" stays.
QString withDoctorTitle(const QString& name);
// A doctor's avatar letter: the first letter of the name once every "Dr."
// and then every "Dr" is removed (case-sensitive), upper-cased; "D" when
// nothing is left. "Dr. Blue Wing" gives "B", not the title's "D".
QString doctorInitial(const QString& name);

}  // namespace record_text
