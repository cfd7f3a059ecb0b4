#pragma once

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QString>
#include <QVariant>
#include <QVariantMap>
#include <QCoro/QCoroTask>
#include <nlohmann/json.hpp>

namespace realtime {
class SocketIoClient;
}

// The notices of new bookings received during this run, with their unread
// count. It opens the application's one realtime connection; the live-sync
// service adds its own handlers to the same connection later. Screens listen
// to `changed`.
//
// A notice has exactly the keys "id" (the payload's "id" as received, else
// the arrival time as text), "title", "body", "time" (QDateTime of arrival),
// "type" ("appointment"), "data" (the whole payload as a QVariantMap) and
// "isRead" (bool).
class NotificationService : public QObject {
  Q_OBJECT
 public:
  static constexpr const char kSoundAsset[] = "sounds/notification.wav";

  // The one instance, made on first use and kept until the process ends.
  static NotificationService& instance();

  // Opens the connection to the backend root and listens for new bookings;
  // returns at once. Does nothing once a connection was opened here.
  void init();

  // Newest first; a copy.
  QList<QVariantMap> notifications() const;
  int unreadCount() const { return unreadCount_; }
  // Marks the oldest notice with this "id" read; nothing when there is none
  // or it is read already.
  void markAsRead(const QVariant& id);
  void clearUnread();

  // The payload's "patientName" as text when the payload is an object that
  // has one (not null), else "New Patient".
  static QString patientNameOf(const nlohmann::ordered_json& payload);

  // Tests and tools only (the screenshot tool has no realtime peer): takes
  // `payload` as a booking announced at `arrival`, with its notice, unread
  // count and listeners' update, but no sound and no toast.
  void receiveForTesting(const nlohmann::ordered_json& payload, const QDateTime& arrival);

 signals:
  void changed();

 private:
  NotificationService() = default;

  QCoro::Task<> _handleNewAppointment(nlohmann::ordered_json payload);
  // The first steps of a booking: the notice, the unread count, the booking count.
  QVariantMap addNotice(const nlohmann::ordered_json& payload, const QDateTime& arrival);

  static NotificationService* _instance;
  realtime::SocketIoClient* socket_ = nullptr;
  QList<QVariantMap> notifications_;  // oldest first
  int unreadCount_ = 0;
};
