// What the realtime service tests share: the fake backend with short pings,
// the one connection opened by the notification service, the sounds asked of
// the audio channel and the toasts raised.
#pragma once

#include <optional>

#include <QList>
#include <QTest>
#include <nlohmann/json.hpp>

#include "core/constants/api_constants_testing.h"
#include "core/services/notification_service.h"
#include "core/services/toast_hub.h"
#include "engine_app.h"
#include "engine_embedding.h"
#include "fake_backend.h"
#include "realtime/socket_io_client.h"

namespace realtime_fixture {

using json = nlohmann::ordered_json;

// A headless engine whose audio channel records each request and answers it
// as told, in place of the real player (CI has no audio output).
class AudioChannel {
 public:
  enum class Answer { Played, Fails, NotHandled };

  AudioChannel() {
    EngineProject project{};
    _engine = EngineCreate(&project);
    if (_engine) {
      EngineRegistrarSetMethodCallHandler(EngineGetPluginRegistrar(_engine, "TestAudio"),
                                          engine::channels::kAudioPlayer, &AudioChannel::handle, this);
    }
  }
  ~AudioChannel() {
    if (_engine) EngineDestroy(_engine);
  }
  AudioChannel(const AudioChannel&) = delete;
  AudioChannel& operator=(const AudioChannel&) = delete;

  bool ok() const { return _engine != nullptr; }
  // "method asset" per request, in order.
  QStringList requests;
  Answer answer = Answer::Played;

 private:
  static void handle(const char* method, const char* arguments, EngineMethodResultRef result, void* self) {
    auto* channel = static_cast<AudioChannel*>(self);
    const json args = json::parse(arguments, nullptr, false);
    const std::string asset = args.is_object() ? args.value("asset", "<none>") : "<none>";
    channel->requests << QString::fromStdString(std::string(method) + ' ' + asset);
    switch (channel->answer) {
      case Answer::Played: return EngineMethodResultSuccess(result, "null");
      case Answer::Fails: return EngineMethodResultError(result, "playback_failed", "device busy");
      case Answer::NotHandled: return EngineMethodResultNotImplemented(result);
    }
  }
  EngineRef _engine = nullptr;
};

// Every toast raised while it lives, with all its options.
class ToastLog {
 public:
  ToastLog() {
    _connection =
        QObject::connect(&ToastHub::instance(), &ToastHub::raised, [this](const ToastNotice& t) { toasts << t; });
  }
  ~ToastLog() { QObject::disconnect(_connection); }
  ToastLog(const ToastLog&) = delete;
  ToastLog& operator=(const ToastLog&) = delete;

  QList<ToastNotice> toasts;
  QStringList titles() const {
    QStringList list;
    for (const auto& t : toasts) list << t.title;
    return list;
  }

 private:
  QMetaObject::Connection _connection;
};

// Starts the backend, points the application at it and lets the notification
// service open the connection. The connection is asked for first with a quick
// reconnection, so that tests which cut it need not wait a second each time;
// the services then obtain that same connection.
inline realtime::SocketIoClient* connectNotificationService(FakeBackend& backend) {
  if (!backend.start()) return nullptr;
  setServerUrlForTesting(backend.serverUrl());
  realtime::SocketIoOptions quick;
  quick.reconnectionDelayMs = 100;
  quick.reconnectionDelayMaxMs = 300;
  realtime::SocketIoClient* client = realtime::SocketIoClient::obtain(backend.serverUrl(), u"/"_qs, quick);
  NotificationService::instance().init();
  return client;
}

inline FakeBackendOptions shortPings() { return {.pingIntervalMs = 300, .pingTimeoutMs = 300}; }

// One audio channel, backend and connection for the whole run.
class RealtimeServiceTest : public QObject {
  Q_OBJECT

 protected:
  std::optional<AudioChannel> _audio;
  FakeBackend _backend{shortPings()};
  realtime::SocketIoClient* _client = nullptr;

 private slots:
  void initTestCase() {
    _audio.emplace();
    QVERIFY(_audio->ok());
    // As in main: the notification service first, so its handlers run first.
    _client = connectNotificationService(_backend);
    QVERIFY(_client);
    QTRY_VERIFY(_client->isConnected());
  }
};

}  // namespace realtime_fixture
