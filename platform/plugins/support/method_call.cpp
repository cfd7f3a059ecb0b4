/*
 * Wraps one engine method call: parses its JSON arguments once and keeps the result handle in a
 * shared pointer, so every copy answers through the same handle and only the first answer is sent.
 */
#include "method_call.h"

MethodCall::MethodCall(const char* method, const char* argumentsJson, EngineMethodResultRef result)
    : method_(method ? method : ""), result_(std::make_shared<EngineMethodResultRef>(result)) {
  // Null or empty text leaves the arguments null, which counts as a call without arguments.
  if (argumentsJson != nullptr && *argumentsJson != '\0') {
    arguments_ = nlohmann::ordered_json::parse(argumentsJson, nullptr, false);
  }
  if (arguments_.is_discarded() || !(arguments_.is_null() || arguments_.is_object())) {
    argumentsValid_ = false;
    badArguments("the arguments must be a JSON object");
  }
}

std::optional<QString> MethodCall::text(const char* key) const {
  if (!arguments_.is_object()) return std::nullopt;
  auto found = arguments_.find(key);
  if (found == arguments_.end() || !found->is_string()) return std::nullopt;
  return QString::fromStdString(found->get<std::string>());
}

void MethodCall::success(const nlohmann::ordered_json& value) const {
  if (answered()) return;
  // Nulling the shared handle marks every copy answered.
  EngineMethodResultSuccess(std::exchange(*result_, nullptr), value.dump().c_str());
}

void MethodCall::error(const std::string& code, const std::string& message) const {
  if (answered()) return;
  EngineMethodResultError(std::exchange(*result_, nullptr), code.c_str(), message.c_str());
}

void MethodCall::notImplemented() const {
  if (answered()) return;
  EngineMethodResultNotImplemented(std::exchange(*result_, nullptr));
}
