// The engine's named channels as the application's core calls them: a method
// on a channel with JSON arguments, answered later on the user-interface
// thread. Qt Core only, so a caller need not link the toolkit.
#pragma once

#include <coroutine>
#include <functional>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>
#include <qcoro/qcorotask.h>

#if defined(_WIN32)
#if defined(ENGINE_CHANNELS_BUILDING)
#define ENGINE_CHANNELS_EXPORT __declspec(dllexport)
#else
#define ENGINE_CHANNELS_EXPORT __declspec(dllimport)
#endif
#else
#define ENGINE_CHANNELS_EXPORT __attribute__((visibility("default")))
#endif

namespace engine {

struct MethodResult {
  enum class Kind { Success, Error, NotImplemented };
  Kind kind = Kind::NotImplemented;
  nlohmann::ordered_json value;  // on success
  std::string errorCode;         // on error
  std::string errorMessage;

  bool ok() const { return kind == Kind::Success; }
};

// Calls `method` on `channel` with JSON arguments. `done` runs exactly once,
// always later on the user-interface thread (never from inside this call);
// a channel nobody handles answers NotImplemented.
ENGINE_CHANNELS_EXPORT void invokeMethod(const std::string& channel, const std::string& method,
                                         const nlohmann::ordered_json& arguments,
                                         std::function<void(MethodResult)> done);

namespace detail {
// Defined outside the coroutine and awaited as a named local: g++ 12 destroys
// the members of a temporary awaiter, or of one whose class lives inside the
// coroutine's body, twice.
struct MethodAwaiter {
  std::string channel, method;
  nlohmann::ordered_json arguments;
  MethodResult result;
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<> handle) {
    invokeMethod(channel, method, arguments, [this, handle](MethodResult r) {
      result = std::move(r);
      handle.resume();
    });
  }
  MethodResult await_resume() { return std::move(result); }
};
}  // namespace detail

// co_await form of invokeMethod.
inline QCoro::Task<MethodResult> invoke(std::string channel, std::string method,
                                        nlohmann::ordered_json arguments = nullptr) {
  detail::MethodAwaiter awaiter{std::move(channel), std::move(method), std::move(arguments), {}};
  co_return co_await awaiter;
}

// Channel names and methods of the four native plugins.
namespace channels {
inline constexpr const char kAudioPlayer[] = "toravin/audio_player";    // play {asset}
inline constexpr const char kFileSelector[] = "toravin/file_selector";  // pickImage {} -> {path,name} | null
inline constexpr const char kSecureStorage[] =
    "toravin/secure_storage";  // read {key} -> text|null, write {key,value}, delete {key}
inline constexpr const char kUrlLauncher[] = "toravin/url_launcher";  // launch {url} -> bool
}  // namespace channels

}  // namespace engine
