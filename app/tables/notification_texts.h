// How long ago a notice arrived, in whole units: "Just now", "5m ago", "3h ago",
// "2d ago". QtCore only.
#pragma once

#include <optional>

#include <QDateTime>
#include <QString>

namespace notification_texts {

// Empty without a time; a time in the future is "Just now".
QString formatTime(const std::optional<QDateTime>& time, const QDateTime& now);

}  // namespace notification_texts
