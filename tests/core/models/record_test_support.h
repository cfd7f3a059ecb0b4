// Small helpers shared by the record tests.
#pragma once

#include <cstdint>
#include <optional>

#include <QString>
#include <QStringList>
#include <QVariant>
#include <nlohmann/json.hpp>

// An absent optional is an invalid QVariant, so tables can hold "absent".
inline QVariant optionalValue(const std::optional<QString>& value) { return value ? QVariant(*value) : QVariant(); }
inline QVariant optionalValue(const std::optional<std::int64_t>& value) {
  return value ? QVariant(qlonglong(*value)) : QVariant();
}
inline QVariant absent() { return QVariant(); }

inline QStringList jsonKeys(const nlohmann::ordered_json& object) {
  QStringList keys;
  for (const auto& item : object.items()) keys.append(QString::fromStdString(item.key()));
  return keys;
}

inline QString jsonText(const nlohmann::ordered_json& value) { return QString::fromStdString(value.dump()); }
