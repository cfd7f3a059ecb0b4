/*
 * Runs one keychain action inside the backend module. KeychainBackendStart makes a
 * KeychainOperation owned by the application object and queues start. Where the library would use
 * the Secret Service, start first runs a DefaultCollection and starts the library job only when
 * that reports an empty code; elsewhere the job starts directly. done_ is cleared on its first use
 * or by abandon, so it is called at most once. The object deletes itself in finish or abandon
 * unless a job is running, in which case jobFinished's finish deletes it.
 */
#include "keychain_operation.h"

#include <type_traits>

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <qt6keychain/keychain.h>

#include "default_collection.h"

namespace {

const QString kKeychainService = QStringLiteral("toravin_admin");

// The Credential Manager names an entry by its key alone, so there the key
// carries the application's name and another program's "auth_token" is
// another entry. Elsewhere the entries keep the names they always had.
QString storedKey(const QString& key) {
#ifdef Q_OS_WIN
  // On Windows the stored key is the service name, a slash, then the caller's key.
  return kKeychainService + QLatin1Char('/') + key;
#else
  return key;
#endif
}

// The choice the keychain library makes between KWallet and the Secret
// Service: KWallet on a KDE 4 session, and on Plasma 5 while its wallet
// daemon is there; the Secret Service everywhere else on Linux.
bool keychainUsesSecretService() {
#if defined(Q_OS_LINUX) || defined(Q_OS_FREEBSD)
  // A lambda, so KDE_SESSION_VERSION is read only in the branches that need it.
  const auto kdeVersion = [] { return qgetenv("KDE_SESSION_VERSION"); };
  QByteArray kde;  // "4", "5" or empty
  const QByteArray desktop = qgetenv("XDG_CURRENT_DESKTOP");
  const QByteArray session = qgetenv("DESKTOP_SESSION");
  // The branches are tried in order. For example, XDG_CURRENT_DESKTOP "KDE" with
  // KDE_SESSION_VERSION "5" leads to the wallet-daemon check below.
  if (desktop == "GNOME" || desktop == "Unity") {
    kde.clear();
  } else if (desktop == "KDE" || session == "kde") {
    kde = kdeVersion();
  } else if (session == "kde4") {
    kde = "4";
  } else if (session == "gnome" || session.contains("xfce") || session == "xubuntu" ||
             !qgetenv("GNOME_DESKTOP_SESSION_ID").isEmpty()) {
    kde.clear();
  } else if (!qgetenv("KDE_FULL_SESSION").isEmpty()) {
    kde = kdeVersion();
  }
  if (kde == "4") return false;
  // A KDE 4 session uses KWallet. Any other value, empty included, means the Secret Service.
  if (kde != "5") return true;
  const QDBusConnectionInterface* bus = QDBusConnection::sessionBus().interface();
  // Without a bus interface the wallet daemon cannot be found, so the Secret Service is assumed.
  if (bus == nullptr) return true;
  const QString wallet = QStringLiteral("org.kde.kwalletd5");
  // On Plasma 5 KWallet is used when kwalletd5 is running or can be started on demand.
  return !bus->isServiceRegistered(wallet).value() && !bus->activatableServiceNames().value().contains(wallet);
#else
  // Other platforms never go through DefaultCollection.
  return false;
#endif
}

const char* errorCode(QKeychain::Error error) {
  switch (error) {
    case QKeychain::AccessDeniedByUser: return "dismissed";
    case QKeychain::AccessDenied: return "denied";
    case QKeychain::NoBackendAvailable:
    case QKeychain::NotImplemented: return "unavailable";
    default: return "failed";
  }
}

}  // namespace

KeychainOperation::KeychainOperation(int action, QString key, QByteArray value, KeychainBackendDone done, void* context)
    : QObject(QCoreApplication::instance()),
      action_(action),
      key_(std::move(key)),
      value_(std::move(value)),
      done_(done),
      context_(context) {}

void KeychainOperation::start() {
  if (!keychainUsesSecretService()) return runJob();
  collection_ = new DefaultCollection(action_ == KEYCHAIN_WRITE, this);
  // Connected before start runs, because start can emit ready immediately when there is no session
  // bus.
  connect(collection_, &DefaultCollection::ready, this, [this](const QString& code, const QString& message) {
    if (code.isEmpty()) return runJob();
    // Kept alive across the call, because finish passes only the raw pointer on.
    const QByteArray name = code.toUtf8();
    finish(name.constData(), message, std::nullopt);
  });
  collection_->start();
}

void KeychainOperation::runJob() {
  QKeychain::Job* job = nullptr;
  if (action_ == KEYCHAIN_READ) {
    job = new QKeychain::ReadPasswordJob(kKeychainService);
  } else if (action_ == KEYCHAIN_WRITE) {
    auto* write = new QKeychain::WritePasswordJob(kKeychainService);
    // The value bytes are taken as UTF-8 text.
    write->setTextData(QString::fromUtf8(value_));
    job = write;
  } else {
    job = new QKeychain::DeletePasswordJob(kKeychainService);
  }
  job->setKey(storedKey(key_));
  job->setInsecureFallback(false);
  // This code deletes the job itself, in jobFinished. jobRunning_ is set before start so that
  // abandon or an early finish leaves the object alive while the job runs.
  job->setAutoDelete(false);
  jobRunning_ = true;
  connect(job, &QKeychain::Job::finished, this, &KeychainOperation::jobFinished);
  job->start();
}

void KeychainOperation::jobFinished(QKeychain::Job* job) {
  jobRunning_ = false;
  // deleteLater, because the job is still emitting finished and is read just below.
  job->deleteLater();
  switch (job->error()) {
    case QKeychain::NoError:
      if (action_ == KEYCHAIN_READ) {
        // A read's text goes back as UTF-8 bytes. A stored empty text gives a non-null pointer and
        // length 0, which differs from the null of an absent entry.
        return finish(nullptr, {}, static_cast<QKeychain::ReadPasswordJob*>(job)->textData().toUtf8());
      }
      return finish(nullptr, {}, std::nullopt);
    case QKeychain::EntryNotFound:
      // Absent is an answer, not a failure; deleting it leaves it absent.
      return finish(nullptr, {}, std::nullopt);
    default: return finish(errorCode(job->error()), job->errorString(), std::nullopt);
  }
}

void KeychainOperation::finish(const char* code, const QString& message, const std::optional<QByteArray>& value) {
  // Null after abandon or an earlier finish, in which case nothing is reported.
  if (auto done = std::exchange(done_, nullptr)) {
    const QByteArray text = message.toUtf8();
    done(context_, code, text.constData(), value ? value->constData() : nullptr, value ? size_t(value->size()) : 0);
  }
  // While the job runs, deletion waits for jobFinished, whose own finish call then deletes the
  // object.
  if (!jobRunning_) deleteLater();
}

void KeychainOperation::abandon() {
  done_ = nullptr;
  // After dismiss, ready is never emitted, so the lambda in start cannot start a job.
  if (collection_ != nullptr) collection_->dismiss();
  if (!jobRunning_) deleteLater();
}

extern "C" Q_DECL_EXPORT void* KeychainBackendStart(int action, const char* key, const char* value, size_t valueLength,
                                                    KeychainBackendDone done, void* context) {
  static_assert(std::is_same_v<decltype(&KeychainBackendStart), KeychainBackendStartFunction>);
  auto* operation = new KeychainOperation(
      action, QString::fromUtf8(key), value ? QByteArray(value, qsizetype(valueLength)) : QByteArray(), done, context);
  // Later, so the answer never comes from inside the call.
  QMetaObject::invokeMethod(operation, &KeychainOperation::start, Qt::QueuedConnection);
  // This pointer is the handle the caller later passes to KeychainBackendAbandon.
  return operation;
}

extern "C" Q_DECL_EXPORT void KeychainBackendAbandon(void* operation) {
  static_assert(std::is_same_v<decltype(&KeychainBackendAbandon), KeychainBackendAbandonFunction>);
  static_cast<KeychainOperation*>(operation)->abandon();
}
