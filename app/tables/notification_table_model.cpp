/*
 * Turns notice maps into rows of display texts held in a list model. Relative times are computed
 * against the now passed in. A new list either prepends rows and signals changed ones, or resets.
 */
#include "tables/notification_table_model.h"

#include <optional>

#include "tables/notification_texts.h"

NotificationTableModel::NotificationTableModel(QObject* parent) : QAbstractListModel(parent) {}

NotificationTableModel::Row NotificationTableModel::rowOf(const QVariantMap& notice, const QDateTime& now) {
  Row row;
  row.id = notice.value(QStringLiteral("id"));
  const QVariant title = notice.value(QStringLiteral("title"));
  // A title that is present but null also gets the default; a missing key gives an invalid
  // QVariant, which counts as null.
  row.title = title.isNull() ? QStringLiteral("Notification") : title.toString();
  row.body = notice.value(QStringLiteral("body")).toString();
  const QVariant time = notice.value(QStringLiteral("time"));
  std::optional<QDateTime> arrival;
  // Left empty for a missing or null time, which formatTime turns into empty text.
  if (time.isValid() && !time.isNull()) arrival = time.toDateTime();
  row.timeText = notification_texts::formatTime(arrival, now);
  row.isAppointment = notice.value(QStringLiteral("type")).toString() == QLatin1String("appointment");
  row.isRead = notice.value(QStringLiteral("isRead")).toBool();
  return row;
}

void NotificationTableModel::setNotifications(const QList<QVariantMap>& notices, const QDateTime& now) {
  QList<Row> next;
  next.reserve(notices.size());
  for (const QVariantMap& notice : notices) next.append(rowOf(notice, now));

  // New notices come on top: the old rows, by id, must be the tail.
  const qsizetype added = next.size() - rows_.size();
  // Example: 3 old rows and 5 new give added = 2, and old row i must match new row i + 2 by id.
  // Fewer new rows than old always reset.
  bool tailMatches = added >= 0;
  for (qsizetype i = 0; tailMatches && i < rows_.size(); ++i) tailMatches = rows_[i].id == next[i + added].id;
  if (!tailMatches) {
    beginResetModel();
    rows_ = std::move(next);
    endResetModel();
    return;
  }
  if (added > 0) {
    beginInsertRows({}, 0, int(added - 1));
    // After prepending, old row i sits at i + added, lining up with next.
    rows_ = next.mid(0, added) + rows_;
    endInsertRows();
  }
  // Rows are compared whole, so a changed read flag or a recomputed time text emits dataChanged
  // for that row.
  for (qsizetype i = added; i < next.size(); ++i) {
    if (rows_[i] == next[i]) continue;
    rows_[i] = next[i];
    emit dataChanged(index(int(i)), index(int(i)));
  }
}

int NotificationTableModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : int(rows_.size());
}

QVariant NotificationTableModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= rows_.size()) return {};
  const Row& row = rows_[index.row()];
  switch (role) {
    case Qt::DisplayRole:
    case TitleRole: return row.title;
    case IdRole: return row.id;
    case BodyRole: return row.body;
    case TimeTextRole: return row.timeText;
    case IsAppointmentRole: return row.isAppointment;
    case IsReadRole: return row.isRead;
    default: return {};
  }
}
