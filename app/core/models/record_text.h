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

}  // namespace record_text
