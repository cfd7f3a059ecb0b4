// A secret service of the test's own on the (private) session bus: stuck
// (takes every call and never answers), or with a default collection that is
// locked or missing, whose prompt is left open or dismissed by the user as
// soon as it shows. It knows nothing of entries: a call it lets through to the
// keychain library fails there.
#pragma once

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QObject>
#include <QVariantMap>

namespace fake_secret_service {

inline const QString kFakeConnection = QStringLiteral("fake");
inline const QString kLoginPath = QStringLiteral("/org/freedesktop/secrets/collection/login");
inline const QString kPromptPath = QStringLiteral("/org/freedesktop/secrets/prompt/p1");

inline void answerFake(const QDBusMessage& message, const QVariantList& arguments) {
  QDBusConnection(kFakeConnection).send(message.createReply(arguments));
}

// The service: stuck, or with a default collection that is locked or missing.
class FakeSecretService : public QObject {
  Q_OBJECT
  Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Secret.Service")

 public:
  enum class Mode { stuck, locked, noDefault };
  Mode mode = Mode::stuck;
  int calls = 0;
  int created = 0;

 public slots:
  void ReadAlias(const QString&, const QDBusMessage& message) {
    ++calls;
    message.setDelayedReply(true);
    if (mode == Mode::stuck) return;  // and no reply ever comes
    answerFake(message, {QVariant::fromValue(QDBusObjectPath(mode == Mode::locked ? kLoginPath : "/"))});
  }
  void Unlock(const QList<QDBusObjectPath>&, const QDBusMessage& message) {
    message.setDelayedReply(true);
    answerFake(message,
               {QVariant::fromValue(QList<QDBusObjectPath>()), QVariant::fromValue(QDBusObjectPath(kPromptPath))});
  }
  void CreateCollection(const QVariantMap&, const QString&, const QDBusMessage& message) {
    ++created;
    message.setDelayedReply(true);
    answerFake(message, {QVariant::fromValue(QDBusObjectPath("/")), QVariant::fromValue(QDBusObjectPath(kPromptPath))});
  }
};

class FakeCollection : public QObject {
  Q_OBJECT
  Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Secret.Collection")
  Q_PROPERTY(bool Locked READ locked)

 public:
  bool locked() const { return true; }
};

// The prompt: left open, or dismissed by the user as soon as it shows.
class FakePrompt : public QObject {
  Q_OBJECT
  Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Secret.Prompt")

 public:
  bool userDismisses = false;
  int shown = 0;
  int dismissed = 0;

 public slots:
  void Prompt(const QString&) {
    ++shown;
    if (!userDismisses) return;
    QDBusMessage completed = QDBusMessage::createSignal(kPromptPath, "org.freedesktop.Secret.Prompt", "Completed");
    completed << true << QVariant::fromValue(QDBusVariant(QString()));
    QDBusConnection(kFakeConnection).send(completed);
  }
  void Dismiss() { ++dismissed; }
};

// The three objects, registered under the service's name on a connection of
// their own (so the plugin's calls go through the bus as to a real service).
struct FakeSecrets {
  FakeSecretService service;
  FakeCollection collection;
  FakePrompt prompt;

  bool registerAll() {
    QDBusConnection bus = QDBusConnection::connectToBus(QDBusConnection::SessionBus, kFakeConnection);
    return bus.isConnected() &&
           bus.registerObject(QStringLiteral("/org/freedesktop/secrets"), &service, QDBusConnection::ExportAllSlots) &&
           bus.registerObject(kLoginPath, &collection, QDBusConnection::ExportAllProperties) &&
           bus.registerObject(kPromptPath, &prompt, QDBusConnection::ExportAllSlots) &&
           bus.registerService(QStringLiteral("org.freedesktop.secrets"));
  }
};

}  // namespace fake_secret_service
