// What the four statistic cards show, from the dashboard summary and the
// treatment count. QtCore only.
#pragma once

#include <optional>
#include <vector>

#include <QString>
#include <nlohmann/json.hpp>

struct DashboardState;

namespace dashboard_stats {

// The first entry titled exactly `title`; none when the list is empty, no
// entry matches, or the search meets something that is not an object before
// the match.
std::optional<nlohmann::ordered_json> getStat(const std::vector<nlohmann::ordered_json>& stats, const QString& title);

struct CardValues {
  QString valueText;
  QString trend = QStringLiteral("+0%");
  bool isPositive = true;

  bool operator==(const CardValues&) const = default;
};

// A value of any kind in its text form: a text as it is, 18 as "18".
QString textOf(const nlohmann::ordered_json& value);

// The entry's value, trend and direction, each falling back on its own.
CardValues fromStat(const std::optional<nlohmann::ordered_json>& entry, const QString& fallbackValue);

// "PKR " and the revenue cut to a whole number.
QString revenueText(double revenue);

// Cards 1 to 4: patients, appointments, revenue, treatments.
std::vector<CardValues> cards(const DashboardState& summary, int treatmentCount);

}  // namespace dashboard_stats
