// The notices of this run as an item model, newest first, with the relative
// time of each worked out when the list is handed over (it does not advance
// by itself). Notices arriving on top are inserted, read flags change rows in
// place; anything else resets.
#pragma once

#include <QAbstractListModel>
#include <QDateTime>
#include <QList>
#include <QVariantMap>

class NotificationTableModel : public QAbstractListModel {
  Q_OBJECT
 public:
  enum Role {
    IdRole = Qt::UserRole + 1,
    TitleRole,     // "Notification" when absent
    BodyRole,      // empty when absent
    TimeTextRole,  // "Just now", "5m ago", ...
    IsAppointmentRole,
    IsReadRole,
  };

  explicit NotificationTableModel(QObject* parent = nullptr);

  void setNotifications(const QList<QVariantMap>& notices, const QDateTime& now);

  int rowCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

 private:
  struct Row {
    QVariant id;
    QString title;
    QString body;
    QString timeText;
    bool isAppointment = false;
    bool isRead = false;

    bool operator==(const Row&) const = default;
  };
  static Row rowOf(const QVariantMap& notice, const QDateTime& now);

  QList<Row> rows_;
};
