// Values as the writers put them into JSON: absent optionals become null.
#pragma once

#include <cstdint>
#include <optional>

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <nlohmann/json.hpp>

namespace json_write {

nlohmann::ordered_json text(const QString& value);
nlohmann::ordered_json text(const std::optional<QString>& value);
nlohmann::ordered_json texts(const QStringList& values);
// ISO 8601 text (iso_date::format); null for an absent or invalid date.
nlohmann::ordered_json date(const std::optional<QDateTime>& value);
nlohmann::ordered_json integer(const std::optional<std::int64_t>& value);

}  // namespace json_write
