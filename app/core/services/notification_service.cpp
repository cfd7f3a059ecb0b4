/*
 * Keeps this run's notices of new bookings and their unread count, fed by the "new_appointment"
 * event of the realtime connection that init() sets up. Each booking first passes through
 * addNotice(), which builds the notice, counts it as unread and bumps the appointment service's
 * booking count. The coroutine then plays a sound through the engine's audio channel, shows a
 * toast and emits changed. receiveForTesting() takes only the first step before emitting changed.
 * markAsRead() and clearUnread() flip the "isRead" flags, adjust the count and emit changed.
 */
#include "core/services/notification_service.h"

#include <algorithm>
#include <exception>

#include <QDateTime>
#include <QDebug>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "core/constants/api_constants.h"
#include "core/services/appointment_service.h"
#include "core/services/toast_hub.h"
#include "engine_channels.h"
#include "first_frame.h"
#include "realtime/socket_io_client.h"

namespace {

using json = nlohmann::ordered_json;

// Coroutine bodies take no QStringLiteral (g++ 12 miscompiles it there).
const QString kId = QStringLiteral("id");
const QString kTitle = QStringLiteral("title");
const QString kBody = QStringLiteral("body");
const QString kTime = QStringLiteral("time");
const QString kType = QStringLiteral("type");
const QString kData = QStringLiteral("data");
const QString kIsRead = QStringLiteral("isRead");
const QString kToastTitle = QStringLiteral("New Appointment Booked!");
const QString kSoundError = QStringLiteral("Error playing sound: ");

// Character arrays in a coroutine's frame do not compile with g++ 12.
const std::string kAudioChannel = engine::channels::kAudioPlayer;
const std::string kPlayMethod = "play";
json playArguments() { return {{"asset", NotificationService::kSoundAsset}}; }

constexpr int kMaxUnread = 999;
constexpr int kToastMs = 5000;

// Strings come back as their text and anything else as its JSON text: 42 gives "42", and {"a":1}
// gives {"a":1}.
QString textOf(const json& value) {
  return value.is_string() ? QString::fromStdString(value.get<std::string>()) : QString::fromStdString(value.dump());
}

// JSON as Qt values, so that screens read a notice without a JSON library.
QVariant toVariant(const json& value) {
  // QJsonDocument parses only an object or an array at the top level, so a bare value is wrapped
  // in a one-element array and unwrapped again.
  const json wrapped = json::array({value});
  const QJsonDocument document = QJsonDocument::fromJson(QByteArray::fromStdString(wrapped.dump()));
  return document.array().first().toVariant();
}

QVariantMap makeNotice(const json& payload, const QDateTime& arrival) {
  const auto id = payload.find("id");
  // A missing or null "id" is replaced by the arrival time to the millisecond. Two bookings that
  // arrive in the same millisecond share that id, and markAsRead() then finds the older one.
  const bool hasId = id != payload.end() && !id->is_null();
  return {
      {kId, hasId ? toVariant(*id) : QVariant(arrival.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")))},
      {kTitle, QStringLiteral("New Appointment")},
      {kBody, QStringLiteral("Patient ") + NotificationService::patientNameOf(payload) +
                  QStringLiteral(" has booked an appointment.")},
      {kTime, arrival},
      {kType, QStringLiteral("appointment")},
      {kData, toVariant(payload)},
      {kIsRead, false},
  };
}

}  // namespace

NotificationService* NotificationService::_instance = nullptr;

NotificationService& NotificationService::instance() {
  // Never deleted: the connection's handlers point at it until the process ends.
  if (!_instance) _instance = new NotificationService();
  return *_instance;
}

QString NotificationService::patientNameOf(const json& payload) {
  if (payload.is_object()) {
    const auto name = payload.find("patientName");
    // A null "patientName" is treated as missing, and a non-string name becomes its JSON text
    // through textOf.
    if (name != payload.end() && !name->is_null()) return textOf(*name);
  }
  return QStringLiteral("New Patient");
}

void NotificationService::init() {
  // Calling init() again reuses the client and handlers from the first call and only asks the
  // client to open.
  if (socket_) {
    // Its handlers are in place; the client reconnects by itself.
    socket_->open();
    return;
  }
  // Opened once the first frame is on screen: loading the TLS back end and
  // the network stack takes a while that the window need not wait for.
  realtime::SocketIoOptions options;
  options.autoConnect = false;
  socket_ = realtime::SocketIoClient::obtain(ApiConstants::serverUrl(), QStringLiteral("/"), options);
  // The connection is opened only once the first frame is drawn; autoConnect is false above so
  // that the client does not connect sooner.
  engine::afterFirstFrame(socket_, [socket = socket_] { socket->open(); });
  socket_->onConnect([] { qDebug().noquote() << "Connected to notification server"; });
  socket_->on(QStringLiteral("new_appointment"),
              [this](const json& args) { _handleNewAppointment(args.empty() ? json() : args[0]); });
  socket_->onDisconnect([](const QString&) { qDebug().noquote() << "Disconnected from notification server"; });
}

QList<QVariantMap> NotificationService::notifications() const {
  // The list is stored oldest first, so reverse iterators produce the newest-first copy.
  QList<QVariantMap> newestFirst(notifications_.crbegin(), notifications_.crend());
  return newestFirst;
}

void NotificationService::markAsRead(const QVariant& id) {
  const auto notice = std::find_if(notifications_.begin(), notifications_.end(),
                                   [&id](const QVariantMap& n) { return n.value(kId) == id; });
  if (notice == notifications_.end() || notice->value(kIsRead).toBool()) return;
  notice->insert(kIsRead, true);
  // The clamp keeps the count from dropping below zero.
  unreadCount_ = std::clamp(unreadCount_ - 1, 0, kMaxUnread);
  emit changed();
}

void NotificationService::clearUnread() {
  for (QVariantMap& notice : notifications_) notice.insert(kIsRead, true);
  unreadCount_ = 0;
  emit changed();
}

QVariantMap NotificationService::addNotice(const json& payload, const QDateTime& arrival) {
  QVariantMap notice = makeNotice(payload, arrival);
  notifications_.append(notice);
  ++unreadCount_;
  AppointmentService::instance().incrementCount();
  return notice;
}

void NotificationService::receiveForTesting(const json& payload, const QDateTime& arrival) {
  // Non-object payloads are ignored, as on the live path.
  if (!payload.is_object()) return;
  addNotice(payload, arrival);
  emit changed();
}

QCoro::Task<> NotificationService::_handleNewAppointment(json payload) {
  if (!payload.is_object()) co_return;

  // The notice is in the list before the sound is awaited, so a failing sound does not lose it.
  const QVariantMap notice = addNotice(payload, QDateTime::currentDateTime());

  const engine::MethodResult played = co_await engine::invoke(kAudioChannel, kPlayMethod, playArguments());
  if (!played.ok()) {
    // The message is preferred over the code, and "not implemented" is logged when both are empty.
    const std::string& why = played.errorMessage.empty() ? played.errorCode : played.errorMessage;
    qDebug().noquote() << kSoundError + QString::fromStdString(why.empty() ? "not implemented" : why);
  }

  ToastHub::show({.kind = ToastKind::Info,
                  .look = ToastLook::Flat,
                  .title = kToastTitle,
                  .description = notice.value(kBody).toString(),
                  .autoCloseMs = kToastMs});
  // Listeners hear of the new notice only after the sound call has answered and the toast is up.
  emit changed();
}
