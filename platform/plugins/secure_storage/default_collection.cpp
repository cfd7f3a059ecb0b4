/*
 * Readies the default collection over the session bus. start reads the "default" alias. A real
 * collection then has its Locked property checked and is unlocked if needed; with no collection it
 * is created when create_ is set, and otherwise the work finishes at once. Each step is an
 * asynchronous call whose reply runs the next step, and any D-Bus error ends the chain with
 * "unavailable" or "failed". A prompt from the service is shown, and its Completed signal resumes
 * the chain. finish emits ready at most once, and dismiss stops it for good.
 */
#include "default_collection.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QVariantMap>

namespace {

const QString kSecretsBus = QStringLiteral("org.freedesktop.secrets");
const QString kSecretsPath = QStringLiteral("/org/freedesktop/secrets");
const QString kServiceInterface = QStringLiteral("org.freedesktop.Secret.Service");
const QString kCollectionInterface = QStringLiteral("org.freedesktop.Secret.Collection");
const QString kPromptInterface = QStringLiteral("org.freedesktop.Secret.Prompt");
// The path the service gives when there is no such object, for example no alias or no prompt
// needed.
const QString kNoObject = QStringLiteral("/");
// Longer than the plugin's limit for a whole call, which gives up first; this
// bounds each message all the same.
constexpr int kCollectionCallTimeoutMs = 25000;

QDBusConnection secretsBus() { return QDBusConnection::sessionBus(); }

// An absent argument gives an empty path, which callers treat the same as "/".
QString pathAt(const QDBusMessage& reply, int index) {
  return qdbus_cast<QDBusObjectPath>(reply.arguments().value(index)).path();
}

// Error names meaning the bus or service cannot be reached; every other error is reported as
// "failed".
bool isUnavailable(const QString& errorName) {
  return errorName == QLatin1String("org.freedesktop.DBus.Error.ServiceUnknown") ||
         errorName == QLatin1String("org.freedesktop.DBus.Error.NameHasNoOwner") ||
         errorName == QLatin1String("org.freedesktop.DBus.Error.Disconnected") ||
         errorName == QLatin1String("org.freedesktop.DBus.Error.NoServer") ||
         errorName == QLatin1String("org.freedesktop.DBus.Error.Spawn.ChildExited") ||
         errorName == QLatin1String("org.freedesktop.DBus.Error.Spawn.ExecFailed");
}

}  // namespace

DefaultCollection::DefaultCollection(bool create, QObject* parent) : QObject(parent), create_(create) {}

void DefaultCollection::start() {
  if (!secretsBus().isConnected()) {
    // Without a session bus no call can be made, so the result is "unavailable" at once.
    return finish(QStringLiteral("unavailable"),
                  QStringLiteral("no session bus: ") + secretsBus().lastError().message());
  }
  call(kSecretsPath, kServiceInterface, QStringLiteral("ReadAlias"), {QStringLiteral("default")},
       [this](const QDBusMessage& reply) {
         const QString collection = pathAt(reply, 0);
         // With no collection and create_ false (reads and deletes), the code is empty and the
         // library call goes ahead.
         if (!collection.isEmpty() && collection != kNoObject) return unlockIfLocked(collection);
         if (create_) return create();
         finish({}, {});
       });
}

void DefaultCollection::call(const QString& path, const QString& interface, const QString& method,
                             const QVariantList& arguments, std::function<void(const QDBusMessage&)> next) {
  QDBusMessage message = QDBusMessage::createMethodCall(kSecretsBus, path, interface, method);
  message.setArguments(arguments);
  // The watcher is a child of this object, so deleting the object also drops any reply still
  // pending.
  auto* watcher = new QDBusPendingCallWatcher(secretsBus().asyncCall(message, kCollectionCallTimeoutMs), this);
  connect(watcher, &QDBusPendingCallWatcher::finished, this,
          [this, next = std::move(next)](QDBusPendingCallWatcher* done) {
            done->deleteLater();
            const QDBusMessage reply = done->reply();
            // Only a successful reply runs the next step. An error stops the chain at finish,
            // which does nothing after its first call.
            if (reply.type() != QDBusMessage::ErrorMessage) return next(reply);
            finish(isUnavailable(reply.errorName()) ? QStringLiteral("unavailable") : QStringLiteral("failed"),
                   reply.errorName() + QStringLiteral(": ") + reply.errorMessage());
          });
}

void DefaultCollection::unlockIfLocked(const QString& collection) {
  call(collection, QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"),
       {kCollectionInterface, QStringLiteral("Locked")}, [this, collection](const QDBusMessage& reply) {
         // An unlocked collection needs nothing more. Otherwise Unlock answers (unlocked objects,
         // prompt), and only the prompt at index 1 is used.
         if (!qdbus_cast<QDBusVariant>(reply.arguments().value(0)).variant().toBool()) return finish({}, {});
         call(kSecretsPath, kServiceInterface, QStringLiteral("Unlock"),
              {QVariant::fromValue(QList<QDBusObjectPath>{QDBusObjectPath(collection)})},
              [this](const QDBusMessage& unlocked) { afterPrompt(pathAt(unlocked, 1), [this] { finish({}, {}); }); });
       });
}

void DefaultCollection::create() {
  // The label and alias libsecret gives the collection it makes for a write.
  const QVariantMap properties{{kCollectionInterface + QStringLiteral(".Label"), QStringLiteral("Default keyring")}};
  // CreateCollection answers (collection, prompt). The new path is not needed here, because the
  // library finds the collection through the alias.
  call(kSecretsPath, kServiceInterface, QStringLiteral("CreateCollection"), {properties, QStringLiteral("default")},
       [this](const QDBusMessage& made) { afterPrompt(pathAt(made, 1), [this] { finish({}, {}); }); });
}

void DefaultCollection::afterPrompt(const QString& prompt, std::function<void()> next) {
  // An empty or "/" prompt means the service needs no user action, so next runs at once.
  if (prompt.isEmpty() || prompt == kNoObject) return next();
  // One prompt is tracked at a time. prompt_ is also what promptCompleted and dismiss disconnect,
  // and the signal is connected before Prompt is sent so Completed cannot be missed.
  prompt_ = prompt;
  promptNext_ = std::move(next);
  // Qt D-Bus connects a bus signal to a slot by its signature only.
  secretsBus().connect(kSecretsBus, prompt_, kPromptInterface, QStringLiteral("Completed"), this,
                       SLOT(promptCompleted(bool, QDBusVariant)));
  // No window of ours to put it over: the service picks its place.
  call(prompt_, kPromptInterface, QStringLiteral("Prompt"), {QString()}, [](const QDBusMessage&) {});
}

void DefaultCollection::promptCompleted(bool dismissed, const QDBusVariant&) {
  // Disconnects first, so this prompt's signal is handled only once.
  secretsBus().disconnect(kSecretsBus, prompt_, kPromptInterface, QStringLiteral("Completed"), this,
                          SLOT(promptCompleted(bool, QDBusVariant)));
  prompt_.clear();
  // Taken out, so the continuation runs at most once. A dismissed prompt ends with "dismissed"
  // instead of running it.
  auto next = std::exchange(promptNext_, {});
  if (dismissed) return finish(QStringLiteral("dismissed"), QStringLiteral("the keyring prompt was dismissed"));
  if (next) next();
}

void DefaultCollection::dismiss() {
  // Set before anything else, so a reply or prompt completion arriving later cannot emit ready.
  finished_ = true;
  if (prompt_.isEmpty()) return;
  secretsBus().disconnect(kSecretsBus, prompt_, kPromptInterface, QStringLiteral("Completed"), this,
                          SLOT(promptCompleted(bool, QDBusVariant)));
  // Sent without waiting for a reply, since this object no longer reports anything.
  secretsBus().send(QDBusMessage::createMethodCall(kSecretsBus, prompt_, kPromptInterface, QStringLiteral("Dismiss")));
  prompt_.clear();
}

void DefaultCollection::finish(const QString& code, const QString& message) {
  // std::exchange returns the old flag, so only the first call emits.
  if (std::exchange(finished_, true)) return;
  emit ready(code, message);
}
