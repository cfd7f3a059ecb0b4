/*
 * Serves read, write and delete of small secrets through a keychain module loaded at run time from
 * beside this library. Calls are queued as Pending entries and run one at a time: startNext()
 * hands the front entry to the module and keeps it in running_ until answered() or its timer's
 * abandon() answers it, clears the slot and starts the next.
 */
#include "secure_storage_plugin.h"

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <dlfcn.h>
#endif

#include <QFileInfo>
#include <QLibrary>
#include <QTimer>

#include "engine_app.h"
#include "native_plugins.h"

namespace {

// A store that accepts the call but never answers (or a prompt nobody
// answers) would otherwise leave the caller waiting for ever.
constexpr int kCallTimeoutMs = 10000;

// The keychain module lies beside this library, wherever the bundle is.
QString keychainBackendPath() {
  // The address of a function exported from this library identifies the module that contains it;
  // with the unchanged-refcount flag no handle needs releasing afterwards.
  const auto* self = reinterpret_cast<void*>(&SecureStoragePluginRegisterWithRegistrar);
#ifdef Q_OS_WIN
  HMODULE module = nullptr;
  wchar_t name[MAX_PATH] = {};
  if (!GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                          static_cast<LPCWSTR>(self), &module) ||
      GetModuleFileNameW(module, name, MAX_PATH) == 0) {
    // An empty path makes QLibrary fail to load, so every call is then answered "unavailable".
    return {};
  }
  return QFileInfo(QString::fromWCharArray(name)).absolutePath() + QStringLiteral("/secure_storage_backend.dll");
#else
  Dl_info info{};
  if (dladdr(self, &info) == 0 || info.dli_fname == nullptr) return {};
  return QFileInfo(QString::fromUtf8(info.dli_fname)).absolutePath() + QStringLiteral("/libsecure_storage_backend.so");
#endif
}

}  // namespace

// Held by queue_ or running_ and by answered() while it runs; the timer's handler holds it only
// weakly, so it never keeps a finished call alive.
struct SecureStoragePlugin::Pending {
  Pending(SecureStoragePlugin* owner, MethodCall asked, KeychainAction what, QString ofKey, QString newValue)
      : plugin(owner), call(std::move(asked)), action(what), key(std::move(ofKey)), value(std::move(newValue)) {}

  SecureStoragePlugin* plugin;
  MethodCall call;
  KeychainAction action;
  QString key;
  QString value;
  QTimer timer;
  void* operation = nullptr;  // the backend's, while it runs for this call
};

SecureStoragePlugin::~SecureStoragePlugin() {
  // The backend must not answer into a plugin that is gone.
  if (running_ && running_->operation != nullptr) abandon_(std::exchange(running_->operation, nullptr));
}

void SecureStoragePlugin::handle(const MethodCall& call) {
  const auto key = call.text("key");
  const bool known = call.method() == "read" || call.method() == "write" || call.method() == "delete";
  // Unknown methods are turned away before the key is checked, so they get not-implemented rather
  // than bad_args.
  if (!known) return call.notImplemented();
  if (!key) return call.badArguments("\"key\" must be a text");

  QString value;
  KeychainAction action = KEYCHAIN_READ;
  if (call.method() == "write") {
    const auto text = call.text("value");
    if (!text) return call.badArguments("\"value\" must be a text");
    value = *text;
    action = KEYCHAIN_WRITE;
  } else if (call.method() == "delete") {
    action = KEYCHAIN_DELETE;
  }
  enqueue(std::make_shared<Pending>(this, call, action, *key, value));
}

bool SecureStoragePlugin::loadBackend() {
  if (!loaded_) {
    // Set before trying, so a missing module is looked for once and later calls fail at once.
    loaded_ = true;
    QLibrary library(keychainBackendPath());
    start_ = reinterpret_cast<KeychainBackendStartFunction>(library.resolve(KEYCHAIN_BACKEND_START_SYMBOL));
    abandon_ = reinterpret_cast<KeychainBackendAbandonFunction>(library.resolve(KEYCHAIN_BACKEND_ABANDON_SYMBOL));
    if (start_ == nullptr || abandon_ == nullptr) {
      qWarning("secure storage: no keychain module: %s", qPrintable(library.errorString()));
      // With either symbol missing, clearing start_ makes this and every later check report
      // failure.
      start_ = nullptr;
    }
  }
  return start_ != nullptr;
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
  if (!loadBackend()) {
    // Every waiting call is answered, not only the front one, since none of them could run.
    for (const auto& pending : std::exchange(queue_, {})) {
      pending->call.error("unavailable", "the keychain module could not be loaded");
    }
    return;
  }
  running_ = std::move(queue_.front());
  queue_.pop_front();
  const QByteArray key = running_->key.toUtf8();
  const QByteArray value = running_->value.toUtf8();
  // The returned handle is what abandon_ needs; the Pending itself is the context handed back to
  // answered().
  running_->operation = start_(running_->action, key.constData(), value.constData(), size_t(value.size()),
                               &SecureStoragePlugin::answered, running_.get());
}

void SecureStoragePlugin::answered(void* context, const char* errorCode, const char* message, const char* value,
                                   size_t valueLength) {
  auto* pending = static_cast<Pending*>(context);
  SecureStoragePlugin* self = pending->plugin;
  // Taking running_ keeps this Pending alive until the function returns and leaves the slot empty
  // for startNext.
  const std::shared_ptr<Pending> done = std::move(self->running_);
  pending->operation = nullptr;
  // Stopped so the timeout cannot abandon a call that is being answered here.
  pending->timer.stop();
  if (errorCode != nullptr) {
    pending->call.error(errorCode, message ? message : "");
  } else if (value != nullptr) {
    // The length is passed on, so a value with zero bytes inside arrives whole; with neither error
    // nor value the answer is JSON null.
    pending->call.success(std::string(value, valueLength));
  } else {
    pending->call.success();
  }
  // Queued: the answer's own continuation runs before the next starts.
  QMetaObject::invokeMethod(self, &SecureStoragePlugin::startNext, Qt::QueuedConnection);
}

void SecureStoragePlugin::abandon(const std::shared_ptr<Pending>& pending) {
  // Answered first; a later answer for the same call is ignored because MethodCall answers only
  // once.
  pending->call.error("timeout", "the secure store did not answer");
  if (running_ == pending) {
    // The module is told to give up the operation, as the destructor does, before the next call
    // starts.
    if (pending->operation != nullptr) abandon_(std::exchange(pending->operation, nullptr));
    running_.reset();
    startNext();
    return;
  }
  // A queued entry is simply removed so it never starts.
  std::erase(queue_, pending);
}

extern "C" void SecureStoragePluginRegisterWithRegistrar(EnginePluginRegistrarRef registrar) {
  registerPlugin<SecureStoragePlugin>(registrar, engine::channels::kSecureStorage);
}
