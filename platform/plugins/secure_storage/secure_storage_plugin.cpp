#include "secure_storage_plugin.h"

#include <QPointer>
#include <QTimer>

#include "engine_app.h"
#include "native_plugins.h"
#include "secret_service.h"

namespace {

const QString kService = QStringLiteral("toravin_admin");

// A secret service that accepts the call but never answers (or a prompt
// nobody answers) would otherwise leave the caller waiting for ever.
constexpr int kCallTimeoutMs = 10000;

}  // namespace

struct SecureStoragePlugin::Pending {
  Pending(MethodCall asked, secret_service::Action what, QString ofKey, QString newValue)
      : call(std::move(asked)), action(what), key(std::move(ofKey)), value(std::move(newValue)) {}

  MethodCall call;
  secret_service::Action action;
  QString key;
  QString value;
  QTimer timer;
  QPointer<secret_service::Operation> operation;
};

SecureStoragePlugin::~SecureStoragePlugin() = default;

void SecureStoragePlugin::handle(const MethodCall& call) {
  const auto key = call.text("key");
  const bool known = call.method() == "read" || call.method() == "write" || call.method() == "delete";
  if (!known) return call.notImplemented();
  if (!key) return call.badArguments("\"key\" must be a text");

  QString value;
  secret_service::Action action = secret_service::Action::read;
  if (call.method() == "write") {
    const auto text = call.text("value");
    if (!text) return call.badArguments("\"value\" must be a text");
    value = *text;
    action = secret_service::Action::write;
  } else if (call.method() == "delete") {
    action = secret_service::Action::remove;
  }
  enqueue(std::make_shared<Pending>(call, action, *key, value));
}

void SecureStoragePlugin::enqueue(std::shared_ptr<Pending> pending) {
  // The limit counts from the call, so one waiting behind a stuck operation
  // is answered in time too.
  pending->timer.setSingleShot(true);
  QObject::connect(&pending->timer, &QTimer::timeout, this, [this, weak = std::weak_ptr<Pending>(pending)] {
    if (auto timedOut = weak.lock()) abandon(timedOut);
  });
  pending->timer.start(kCallTimeoutMs);
  queue_.push_back(std::move(pending));
  if (!running_) startNext();
}

void SecureStoragePlugin::startNext() {
  if (running_ || queue_.empty()) return;
  running_ = std::move(queue_.front());
  queue_.pop_front();
  const std::shared_ptr<Pending> pending = running_;
  auto* operation = new secret_service::Operation(
      pending->action, kService, pending->key, pending->value,
      [this, pending](const secret_service::Outcome& outcome) {
        pending->timer.stop();
        if (!outcome.ok) {
          pending->call.error("secret_service_" + outcome.code.toStdString(), outcome.message.toStdString());
        } else if (outcome.value) {
          pending->call.success(outcome.value->toStdString());
        } else {
          // Absent is an answer, not a failure; deleting it leaves it absent.
          pending->call.success();
        }
        if (pending->operation) pending->operation->deleteLater();
        if (running_ == pending) running_.reset();
        // Queued: the answer's own continuation runs before the next starts.
        QMetaObject::invokeMethod(this, &SecureStoragePlugin::startNext, Qt::QueuedConnection);
      },
      this);
  pending->operation = operation;
  operation->start();
}

void SecureStoragePlugin::abandon(const std::shared_ptr<Pending>& pending) {
  pending->call.error("timeout", "the secret service did not answer");
  if (running_ == pending) {
    delete pending->operation.data();
    running_.reset();
    startNext();
    return;
  }
  std::erase(queue_, pending);
}

extern "C" void SecureStoragePluginRegisterWithRegistrar(EnginePluginRegistrarRef registrar) {
  registerPlugin<SecureStoragePlugin>(registrar, engine::channels::kSecureStorage);
}
