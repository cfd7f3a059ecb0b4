// Puts the two stores into a known state and reads them back directly (the
// secure store through its channel, the preferences through their store),
// never through StorageService.
#pragma once

#include <optional>

#include <QFile>
#include <QStandardPaths>
#include <QVariant>
#include <qcoro/qcorotask.h>

#include "core/services/preferences_store.h"
#include "engine_app.h"

namespace storage_fixture {

inline QString preferencesFile() {
  return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + "/toravin_admin/preferences.json";
}

// An invalid value removes the key.
inline void setPreference(const QString& key, const QVariant& value) {
  const auto preferences = openPreferences();
  if (value.isValid()) {
    preferences->setValue(key, value);
  } else {
    preferences->remove(key);
  }
  preferences->sync();
}

inline QVariant preference(const QString& key) { return openPreferences()->value(key); }
inline bool hasPreference(const QString& key) { return openPreferences()->contains(key); }

// Also mends a file that a case left unreadable.
inline void clearPreferences() {
  QFile::remove(preferencesFile());
  const auto preferences = openPreferences();
  preferences->clear();
  preferences->sync();
}

// No value deletes the entry. True when the store accepted the call.
inline bool setSecure(const std::optional<QString>& value) {
  nlohmann::ordered_json arguments = {{"key", "auth_token"}};
  if (value) arguments["value"] = value->toStdString();
  return QCoro::waitFor(
             engine::invoke(engine::channels::kSecureStorage, value ? "write" : "delete", std::move(arguments)))
      .ok();
}

// The secure entry as stored, no value when absent.
inline std::optional<QString> secure() {
  const engine::MethodResult result =
      QCoro::waitFor(engine::invoke(engine::channels::kSecureStorage, "read", {{"key", "auth_token"}}));
  if (!result.ok() || !result.value.is_string()) return std::nullopt;
  return QString::fromStdString(result.value.get<std::string>());
}

}  // namespace storage_fixture
