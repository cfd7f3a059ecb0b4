// The schedule's rows and blocks, read once from the appointment holder's
// doctor and availability maps as the backend sent them; the rules and the
// grid take only what these give.
#pragma once

#include <optional>
#include <vector>

#include <QString>
#include <nlohmann/json.hpp>

#include "core/schedule/schedule_rules.h"

namespace schedule_maps {

ScheduleDoctor doctorFromMap(const nlohmann::ordered_json& map);
std::vector<ScheduleDoctor> doctorsFromMaps(const std::vector<nlohmann::ordered_json>& maps);

// None when "doctorId" is not text or "date" is neither text, null nor
// absent: such an entry blocks nothing. A "date" that is not ISO leaves the
// day open, for the grid's today.
std::optional<ScheduleBlock> blockFromMap(const nlohmann::ordered_json& entry);
// The entries that block a day, in their order.
std::vector<ScheduleBlock> blocksFromMaps(const std::vector<nlohmann::ordered_json>& entries);

}  // namespace schedule_maps
