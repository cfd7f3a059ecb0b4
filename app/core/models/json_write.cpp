/*
 * Turns model values into nlohmann JSON for the writers. Each QString goes in as a UTF-8
 * std::string through toStdString, and an absent optional becomes JSON null.
 */
#include "core/models/json_write.h"

#include "core/models/iso_date.h"

namespace json_write {

nlohmann::ordered_json text(const QString& value) { return value.toStdString(); }

nlohmann::ordered_json text(const std::optional<QString>& value) {
  if (!value) return nullptr;
  return value->toStdString();
}

nlohmann::ordered_json texts(const QStringList& values) {
  nlohmann::ordered_json list = nlohmann::ordered_json::array();
  for (const QString& value : values) list.push_back(value.toStdString());
  return list;
}

nlohmann::ordered_json date(const std::optional<QDateTime>& value) {
  // An invalid QDateTime gives null just as a missing one does, so iso_date::format is only ever
  // handed a valid date.
  if (!value || !value->isValid()) return nullptr;
  return iso_date::format(*value).toStdString();
}

nlohmann::ordered_json integer(const std::optional<std::int64_t>& value) {
  if (!value) return nullptr;
  return *value;
}

}  // namespace json_write
