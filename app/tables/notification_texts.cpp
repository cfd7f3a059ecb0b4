/*
 * Turns the gap between a notice's time and now into a relative text.
 */
#include "tables/notification_texts.h"

namespace notification_texts {

QString formatTime(const std::optional<QDateTime>& time, const QDateTime& now) {
  if (!time || !time->isValid()) return {};
  // Each unit truncates: 7,260 s is 121 minutes, then 2 hours, giving "2h ago".
  const qint64 seconds = time->msecsTo(now) / 1000;  // truncated towards zero
  if (seconds < 60) return QStringLiteral("Just now");
  const qint64 minutes = seconds / 60;
  if (minutes < 60) return QString::number(minutes) + QStringLiteral("m ago");
  const qint64 hours = minutes / 60;
  if (hours < 24) return QString::number(hours) + QStringLiteral("h ago");
  return QString::number(hours / 24) + QStringLiteral("d ago");
}

}  // namespace notification_texts
