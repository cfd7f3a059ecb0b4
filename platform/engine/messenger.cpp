/*
 * Channel calls pass through one process-wide Messenger. invoke posts delivery to the event loop,
 * and deliver looks up the channel's handler and hands it a heap result object recorded in a
 * pending set. answer removes that object and posts the caller's callback. The mutex guards only
 * the handler map and the pending set; handlers and callbacks run outside it.
 */
#include "messenger.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QtDebug>

struct EngineMethodResultOpaque {
  std::function<void(engine::MethodResult)> done;
};

namespace {

// Everything the two sides exchange runs later on the user-interface thread,
// never inside the caller's own call.
template <typename F>
void post(F&& function) {
  QMetaObject::invokeMethod(QCoreApplication::instance(), std::forward<F>(function), Qt::QueuedConnection);
}

}  // namespace

Messenger& Messenger::instance() {
  static Messenger messenger;
  return messenger;
}

void Messenger::setHandler(const std::string& channel, EngineMethodCallHandler handler, void* userData,
                           const void* owner) {
  std::lock_guard lock(mutex_);
  if (handler == nullptr) {
    handlers_.erase(channel);
  } else {
    handlers_[channel] = Handler{handler, userData, owner};
  }
}

void Messenger::removeHandlersOf(const void* owner) {
  std::lock_guard lock(mutex_);
  std::erase_if(handlers_, [owner](const auto& entry) { return entry.second.owner == owner; });
}

void Messenger::invoke(const std::string& channel, const std::string& method, std::string argumentsJson,
                       std::function<void(engine::MethodResult)> done) {
  if (QCoreApplication::instance() == nullptr) {
    qWarning("engine: method call on %s without an application object", channel.c_str());
    return;
  }
  post([this, channel, method, argumentsJson = std::move(argumentsJson), done = std::move(done)]() mutable {
    deliver(channel, method, argumentsJson, std::move(done));
  });
}

void Messenger::deliver(const std::string& channel, const std::string& method, const std::string& argumentsJson,
                        std::function<void(engine::MethodResult)> done) {
  // The handler is copied out under the lock and called after it is released, so a handler can set
  // handlers or answer at once without re-entering the lock.
  Handler handler;
  {
    std::lock_guard lock(mutex_);
    auto found = handlers_.find(channel);
    if (found != handlers_.end()) handler = found->second;
  }
  if (handler.function == nullptr) {
    // Already on the user-interface thread, after the caller's call returned.
    if (done) done(engine::MethodResult{});
    return;
  }
  // The result object lives until answer deletes it.
  auto* result = new EngineMethodResultOpaque{std::move(done)};
  {
    std::lock_guard lock(mutex_);
    pending_.insert(result);
  }
  handler.function(method.c_str(), argumentsJson.c_str(), result, handler.userData);
}

void Messenger::answer(EngineMethodResultOpaque* result, engine::MethodResult value) {
  {
    std::lock_guard lock(mutex_);
    // Erasing first turns a second answer, or a pointer never issued, into a warned no-op instead
    // of a double delete.
    if (pending_.erase(result) == 0) {
      qWarning("engine: a method result was answered twice or is unknown; ignored");
      return;
    }
  }
  auto done = std::move(result->done);
  delete result;
  if (!done) return;
  // Posted even when the handler answers inside deliver, so the caller's callback never runs
  // within the handler's call.
  post([done = std::move(done), value = std::move(value)]() mutable { done(std::move(value)); });
}
