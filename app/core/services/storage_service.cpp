#include "core/services/storage_service.h"

#include <exception>

#include <QDebug>
#include <nlohmann/json.hpp>

#include "core/services/preferences_store.h"
#include "engine_channels.h"

namespace {

// The secure store answers by channel; an error or NotImplemented answer is a
// failed call. Logs the store's error, never a value.
QCoro::Task<engine::MethodResult> callSecureStore(const char* method, nlohmann::ordered_json arguments) {
  engine::MethodResult result;
  try {
    result = co_await engine::invoke(engine::channels::kSecureStorage, method, std::move(arguments));
  } catch (const std::exception& error) {
    result.kind = engine::MethodResult::Kind::Error;
    result.errorMessage = error.what();
  }
  if (!result.ok()) {
    qDebug().noquote() << "Secure storage" << method
                       << "failed:" << QString::fromStdString(result.errorCode + " " + result.errorMessage).trimmed();
  }
  co_return result;
}

// A text stored under `key` in the preferences; no value when it is missing,
// not a text or the store cannot be read.
std::optional<QString> readPreferenceText(const char* key) {
  const auto preferences = openPreferences();
  const QVariant value = preferences->value(QLatin1String(key));
  if (preferences->status() != QSettings::NoError || value.typeId() != QMetaType::QString) {
    return std::nullopt;
  }
  return value.toString();
}

nlohmann::ordered_json tokenKey() { return {{"key", StorageService::kTokenKey}}; }

// The token of this run's session when the secure store could not keep it
// (no store, a locked or dismissed prompt, a store that did not answer).
// Read first: asking the store again would wait for it on every request.
std::optional<QString>& unkeptToken() {
  static std::optional<QString> token;
  return token;
}

}  // namespace

QCoro::Task<std::optional<QString>> StorageService::getToken() const {
  // A copy: QCoro's co_return moves from an lvalue it is given.
  if (unkeptToken()) co_return std::optional<QString>(*unkeptToken());
  const engine::MethodResult secure = co_await callSecureStore("read", tokenKey());
  if (secure.ok() && secure.value.is_string()) {
    QString token = QString::fromStdString(secure.value.get<std::string>());
    if (!token.isEmpty()) co_return token;
  }
  std::optional<QString> fallback = readPreferenceText(kTokenKey);
  if (fallback && !fallback->isEmpty()) co_return fallback;
  co_return std::nullopt;
}

QCoro::Task<bool> StorageService::saveToken(QString token) const {
  nlohmann::ordered_json arguments = tokenKey();
  arguments["value"] = token.toStdString();
  const bool kept = (co_await callSecureStore("write", std::move(arguments))).ok();
  if (kept) {
    unkeptToken().reset();
  } else if (!token.isEmpty()) {
    unkeptToken() = std::move(token);
  }
  co_return kept;
}

QCoro::Task<> StorageService::saveUser(QString userJson) const {
  const auto preferences = openPreferences();
  preferences->setValue(QLatin1String(kUserKey), userJson);
  preferences->sync();
  if (preferences->status() != QSettings::NoError) qDebug() << "Saving the user failed";
  co_return;
}

QCoro::Task<std::optional<QString>> StorageService::getUser() const { co_return readPreferenceText(kUserKey); }

QCoro::Task<> StorageService::clearAuthData() const {
  unkeptToken().reset();
  co_await callSecureStore("delete", tokenKey());
  // The user goes only once the old token is gone from the preferences too.
  const auto preferences = openPreferences();
  preferences->remove(QLatin1String(kTokenKey));
  preferences->sync();
  if (preferences->status() != QSettings::NoError) {
    qDebug() << "Removing the stored session failed";
    co_return;
  }
  preferences->remove(QLatin1String(kUserKey));
  preferences->sync();
}
