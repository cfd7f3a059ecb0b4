/*
 * Stores the preferences as a flat JSON object, through a format registered with QSettings:
 * readJson turns its members into a settings map, and writeJson writes the map back. A string,
 * boolean, integer or float value keeps its type across a round trip.
 */
#include "core/services/preferences_store.h"

#include <QIODevice>
#include <QStandardPaths>
#include <nlohmann/json.hpp>

namespace {

bool readJson(QIODevice& device, QSettings::SettingsMap& map) {
  const QByteArray bytes = device.readAll();
  // An empty or whitespace-only file reads as no settings, so a freshly created file is not an
  // error.
  if (bytes.trimmed().isEmpty()) return true;
  // With exceptions off, bad JSON parses to a discarded value, which is not an object, so
  // QSettings reports a format error.
  const auto json = nlohmann::ordered_json::parse(bytes.begin(), bytes.end(), nullptr, false);
  if (!json.is_object()) return false;
  for (const auto& [key, value] : json.items()) {
    const QString name = QString::fromStdString(key);
    if (value.is_string()) {
      map.insert(name, QString::fromStdString(value.get<std::string>()));
    } else if (value.is_boolean()) {
      map.insert(name, value.get<bool>());
    } else if (value.is_number_integer()) {
      map.insert(name, QVariant::fromValue<qlonglong>(value.get<qlonglong>()));
    } else if (value.is_number_float()) {
      map.insert(name, value.get<double>());
    }
  }
  return true;
}

bool writeJson(QIODevice& device, const QSettings::SettingsMap& map) {
  nlohmann::ordered_json json = nlohmann::ordered_json::object();
  for (auto it = map.cbegin(); it != map.cend(); ++it) {
    const std::string key = it.key().toStdString();
    const QVariant& value = it.value();
    switch (value.typeId()) {
      case QMetaType::Bool: json[key] = value.toBool(); break;
      case QMetaType::Int:
      case QMetaType::LongLong:
      case QMetaType::UInt:
      case QMetaType::ULongLong: json[key] = value.toLongLong(); break;
      case QMetaType::Double:
      case QMetaType::Float: json[key] = value.toDouble(); break;
      // Any other type, such as a QByteArray, is written as its toString() text and reads back as
      // a string.
      default: json[key] = value.toString().toStdString(); break;
    }
  }
  const std::string text = json.dump(2);
  // A short write returns false, which QSettings reports as an access error.
  return device.write(text.data(), qint64(text.size())) == qint64(text.size());
}

QSettings::Format jsonFormat() {
  // The function-local static registers the format once, on the first call.
  static const QSettings::Format format = QSettings::registerFormat("json", readJson, writeJson);
  return format;
}

}  // namespace

std::unique_ptr<QSettings> openPreferences() {
  const QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
  return std::make_unique<QSettings>(folder + "/toravin_admin/preferences.json", jsonFormat());
}
