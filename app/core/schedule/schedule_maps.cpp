#include "core/schedule/schedule_maps.h"

namespace schedule_maps {

std::optional<QString> textOf(const nlohmann::ordered_json& map, const char* key) {
  if (!map.is_object()) return std::nullopt;
  const auto it = map.find(key);
  if (it == map.end() || it->is_null()) return std::nullopt;
  if (it->is_string()) return QString::fromStdString(it->get<std::string>());
  return QString::fromStdString(it->dump());
}

ScheduleDoctor doctorFromMap(const nlohmann::ordered_json& map) {
  ScheduleDoctor row;
  QString name = textOf(map, "name").value_or(QStringLiteral("Doctor"));
  if (!name.toLower().startsWith(QLatin1String("dr"))) name.prepend(QLatin1String("Dr. "));
  row.name = name;
  if (auto id = textOf(map, "id")) {
    row.id = *id;
  } else {
    row.id = textOf(map, "_id").value_or(QString());
  }
  if (auto degree = textOf(map, "degree")) {
    row.specialty = *degree;
  } else {
    row.specialty = textOf(map, "specialty").value_or(QStringLiteral("Dental Specialist"));
  }
  row.email = textOf(map, "email").value_or(QString());
  return row;
}

std::vector<ScheduleDoctor> doctorsFromMaps(const std::vector<nlohmann::ordered_json>& maps) {
  std::vector<ScheduleDoctor> rows;
  rows.reserve(maps.size());
  for (const auto& map : maps) rows.push_back(doctorFromMap(map));
  return rows;
}

std::optional<ScheduleBlock> blockFromMap(const nlohmann::ordered_json& entry) {
  if (!entry.is_object()) return std::nullopt;
  // Exact text only: a number never equals a row's id, not even its digits.
  const auto id = entry.find("doctorId");
  if (id == entry.end() || !id->is_string()) return std::nullopt;
  ScheduleBlock block{QString::fromStdString(id->get<std::string>()), std::nullopt};
  const auto date = entry.find("date");
  if (date != entry.end() && !date->is_null()) {
    if (!date->is_string()) return std::nullopt;
    block.date = schedule_rules::parsedDate(QString::fromStdString(date->get<std::string>()));
  }
  return block;
}

std::vector<ScheduleBlock> blocksFromMaps(const std::vector<nlohmann::ordered_json>& entries) {
  std::vector<ScheduleBlock> blocks;
  blocks.reserve(entries.size());
  for (const auto& entry : entries) {
    if (auto block = blockFromMap(entry)) blocks.push_back(std::move(*block));
  }
  return blocks;
}

}  // namespace schedule_maps
