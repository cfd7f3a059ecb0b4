// One method call as a plugin sees it: the method, its JSON arguments and the
// answer, which can be given once, now or later (copies share it).
#pragma once

#include <memory>
#include <optional>
#include <string>

#include <QCoreApplication>
#include <QPointer>
#include <QString>
#include <nlohmann/json.hpp>

#include "engine_embedding.h"

class MethodCall {
 public:
  MethodCall(const char* method, const char* argumentsJson, EngineMethodResultRef result);

  const std::string& method() const { return method_; }
  // False when the arguments are neither an object nor absent; the call has
  // then been answered with "bad_args" already.
  bool argumentsValid() const { return argumentsValid_; }
  // A text argument; absent when missing or not a text.
  std::optional<QString> text(const char* key) const;

  void success(const nlohmann::ordered_json& value = nullptr) const;
  void error(const std::string& code, const std::string& message) const;
  void badArguments(const std::string& message) const { error("bad_args", message); }
  void notImplemented() const;
  bool answered() const { return *result_ == nullptr; }

 private:
  std::string method_;
  nlohmann::ordered_json arguments_;
  bool argumentsValid_ = true;
  std::shared_ptr<EngineMethodResultRef> result_;
};

// Registers the process-wide `Plugin` (a QObject with handle(const MethodCall&))
// on `channel`; it is made once and lives as long as the application object,
// so engines made one after another share it.
template <typename Plugin>
void registerPlugin(EnginePluginRegistrarRef registrar, const char* channel) {
  static QPointer<Plugin> plugin;
  if (!plugin) plugin = new Plugin(QCoreApplication::instance());
  EngineRegistrarSetMethodCallHandler(
      registrar, channel,
      [](const char* method, const char* arguments, EngineMethodResultRef result, void* data) {
        MethodCall call(method, arguments, result);
        if (call.argumentsValid()) static_cast<Plugin*>(data)->handle(call);
      },
      plugin.data());
}
