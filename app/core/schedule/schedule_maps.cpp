/*
 * Reads backend doctor and availability JSON into ScheduleDoctor rows and ScheduleBlock entries.
 * Each doctor map yields exactly one row, with a fallback for each missing field. A block entry
 * with the wrong types is dropped instead.
 */
#include "core/schedule/schedule_maps.h"

#include "core/models/record_text.h"
#include "core/schedule/doctor_choices.h"

namespace schedule_maps {

using doctor_choices::memberText;

ScheduleDoctor doctorFromMap(const nlohmann::ordered_json& map) {
  ScheduleDoctor row;
  // A missing or null name falls back to "Doctor" before the title is added.
  row.name = record_text::withDoctorTitle(memberText(map, "name").value_or(QStringLiteral("Doctor")));
  if (auto id = memberText(map, "id")) {
    row.id = *id;
  } else {
    row.id = memberText(map, "_id").value_or(QString());
  }
  // "degree" takes precedence over "specialty"; a null degree counts as absent and falls through
  // to "specialty".
  if (auto degree = memberText(map, "degree")) {
    row.specialty = *degree;
  } else {
    row.specialty = memberText(map, "specialty").value_or(QStringLiteral("Dental Specialist"));
  }
  row.email = memberText(map, "email").value_or(QString());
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
  // The date starts unset, so an absent or null "date" leaves the block without a day.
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
    // Rejected entries are skipped, and the rest keep their order.
    if (auto block = blockFromMap(entry)) blocks.push_back(std::move(*block));
  }
  return blocks;
}

}  // namespace schedule_maps
