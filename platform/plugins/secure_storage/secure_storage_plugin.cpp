#include "secure_storage_plugin.h"

#include <QTimer>
#include <qt6keychain/keychain.h>

#include "engine_app.h"
#include "native_plugins.h"

namespace {

const QString kService = QStringLiteral("toravin_admin");

// A secret service that accepts the call but never answers would otherwise
// leave the caller waiting for ever.
constexpr int kJobTimeoutMs = 10000;

template <typename JobType>
JobType* makeJob(const QString& key) {
  auto* job = new JobType(kService);
  job->setKey(key);
  job->setInsecureFallback(false);
  job->setAutoDelete(false);
  return job;
}

}  // namespace

void SecureStoragePlugin::handle(const MethodCall& call) {
  const auto key = call.text("key");
  const bool known = call.method() == "read" || call.method() == "write" || call.method() == "delete";
  if (!known) return call.notImplemented();
  if (!key) return call.badArguments("\"key\" must be a text");

  if (call.method() == "read") {
    run(makeJob<QKeychain::ReadPasswordJob>(*key), call);
  } else if (call.method() == "write") {
    const auto value = call.text("value");
    if (!value) return call.badArguments("\"value\" must be a text");
    auto* job = makeJob<QKeychain::WritePasswordJob>(*key);
    job->setTextData(*value);
    run(job, call);
  } else {
    run(makeJob<QKeychain::DeletePasswordJob>(*key), call);
  }
}

void SecureStoragePlugin::run(QKeychain::Job* job, const MethodCall& call) {
  auto* timer = new QTimer(job);
  timer->setSingleShot(true);
  QObject::connect(timer, &QTimer::timeout, this,
                   [call] { call.error("timeout", "the secret service did not answer"); });
  QObject::connect(job, &QKeychain::Job::finished, this, [call](QKeychain::Job* done) {
    done->deleteLater();
    const bool isRead = qobject_cast<QKeychain::ReadPasswordJob*>(done) != nullptr;
    switch (done->error()) {
      case QKeychain::NoError:
        if (isRead) {
          return call.success(static_cast<QKeychain::ReadPasswordJob*>(done)->textData().toStdString());
        }
        return call.success();
      case QKeychain::EntryNotFound:
        // Absent is an answer, not a failure; deleting it leaves it absent.
        return call.success();
      default:
        return call.error("keychain_" + std::to_string(static_cast<int>(done->error())),
                          done->errorString().toStdString());
    }
  });
  timer->start(kJobTimeoutMs);
  job->start();
}

extern "C" void SecureStoragePluginRegisterWithRegistrar(EnginePluginRegistrarRef registrar) {
  registerPlugin<SecureStoragePlugin>(registrar, engine::channels::kSecureStorage);
}
