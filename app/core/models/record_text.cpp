/*
 * Small text rules shared by records: leading characters counted as whole surrogate pairs, avatar
 * initials, and a doctor's title and initial.
 */
#include "core/models/record_text.h"

namespace record_text {

QString leadingUpper(const QString& text, int count) {
  qsizetype end = 0;
  for (int i = 0; i < count && end < text.size(); ++i) {
    // A high surrogate followed by its low half counts as one character and advances two units. A
    // lone surrogate advances one.
    const bool pair = text.at(end).isHighSurrogate() && end + 1 < text.size() && text.at(end + 1).isLowSurrogate();
    end += pair ? 2 : 1;
  }
  return text.left(end).toUpper();
}

QString avatarInitials(const std::optional<QString>& name) {
  if (!name || name->isEmpty()) return QStringLiteral("??");
  return leadingUpper(*name, 2);
}

QString withDoctorTitle(const QString& name) {
  // Any name starting with "dr" stays as it is, so "Drew" gets no title.
  if (name.toLower().startsWith(QLatin1String("dr"))) return name;
  return QLatin1String("Dr. ") + name;
}

QString doctorInitial(const QString& name) {
  QString rest = name;
  // "Dr." is removed first. Removing "Dr" first would turn "Dr. Oak" into ". Oak", and the initial
  // would be ".".
  rest.remove(QLatin1String("Dr."));
  rest.remove(QLatin1String("Dr"));
  rest = rest.trimmed();
  if (rest.isEmpty()) return QStringLiteral("D");
  return leadingUpper(rest, 1);
}

}  // namespace record_text
