// The process-wide table of named channels: which C handler answers which
// channel, and the bookkeeping that makes every answer arrive exactly once,
// queued on the user-interface thread.
#pragma once

#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <unordered_set>

#include "engine_channels.h"
#include "engine_embedding.h"

struct EngineMethodResultOpaque;

// In libengine_channels.so, so the core and the engine share the one table.
class ENGINE_CHANNELS_EXPORT Messenger {
 public:
  static Messenger& instance();

  // A null handler removes the channel. `owner` identifies the registrar so
  // that an engine going away takes its channels with it.
  void setHandler(const std::string& channel, EngineMethodCallHandler handler, void* userData, const void* owner);
  void removeHandlersOf(const void* owner);

  void invoke(const std::string& channel, const std::string& method, std::string argumentsJson,
              std::function<void(engine::MethodResult)> done);

  // Called through EngineMethodResult*; a result answered before (or never
  // handed out) is ignored.
  void answer(EngineMethodResultOpaque* result, engine::MethodResult value);

 private:
  struct Handler {
    EngineMethodCallHandler function = nullptr;
    void* userData = nullptr;
    const void* owner = nullptr;
  };

  void deliver(const std::string& channel, const std::string& method, const std::string& argumentsJson,
               std::function<void(engine::MethodResult)> done);

  std::mutex mutex_;
  std::map<std::string, Handler> handlers_;
  std::unordered_set<EngineMethodResultOpaque*> pending_;
};
