// Types that several tests put in their data tables, declared once: tests of
// one folder share a unity source, where a second declaration would clash.
#pragma once

#include <QMetaType>
#include <nlohmann/json.hpp>

#include "core/models/dental_chart_model.h"

Q_DECLARE_METATYPE(nlohmann::ordered_json)
Q_DECLARE_METATYPE(ToothCondition)
