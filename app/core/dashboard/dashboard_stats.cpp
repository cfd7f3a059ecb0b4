/*
 * Works out the four statistic cards' texts. Each of the first three cards looks up its entry in
 * the summary's stats list by title through getStat and reads it with fromStat, falling back on
 * the summary's own total. The fourth card shows only the treatment count, with the default trend
 * and direction.
 */
#include "core/dashboard/dashboard_stats.h"

#include <cmath>

#include "core/providers/dashboard_provider.h"

namespace dashboard_stats {

using json = nlohmann::ordered_json;

std::optional<json> getStat(const std::vector<json>& stats, const QString& title) {
  const std::string wanted = title.toStdString();
  for (const json& entry : stats) {
    // The search stops at the first non-object rather than skipping it, so an entry after such an
    // element is never found.
    if (!entry.is_object()) return std::nullopt;
    const auto found = entry.find("title");
    if (found != entry.end() && found->is_string() && found->get_ref<const std::string&>() == wanted) return entry;
  }
  return std::nullopt;
}

QString textOf(const json& value) {
  if (value.is_string()) return QString::fromStdString(value.get<std::string>());
  // Any other kind is written as compact JSON: 18 gives "18", true gives "true", and an object
  // gives its dump.
  return QString::fromStdString(value.dump());
}

CardValues fromStat(const std::optional<json>& entry, const QString& fallbackValue) {
  CardValues values;
  values.valueText = fallbackValue;
  if (!entry) return values;
  const auto value = entry->find("value");
  // A null value counts as absent; a value of any other kind replaces the fallback through textOf.
  if (value != entry->end() && !value->is_null()) values.valueText = textOf(*value);
  // A trend that is not a text, or a direction that is not a flag, keeps
  // the default.
  const auto trend = entry->find("trend");
  if (trend != entry->end() && trend->is_string()) values.trend = textOf(*trend);
  const auto positive = entry->find("isPositive");
  if (positive != entry->end() && positive->is_boolean()) values.isPositive = positive->get<bool>();
  return values;
}

QString revenueText(double revenue) {
  // Truncates toward zero, so 1999.99 gives "PKR 1999"; NaN and infinities show as 0, and -0.5
  // truncates to -0, which the next check turns into "0".
  const double whole = std::isfinite(revenue) ? std::trunc(revenue) : 0.0;
  QString digits = QString::number(whole, 'f', 0);
  if (digits == QLatin1String("-0")) digits = QStringLiteral("0");
  return QStringLiteral("PKR ") + digits;
}

std::vector<CardValues> cards(const DashboardState& summary, int treatmentCount) {
  return {
      fromStat(getStat(summary.stats, QStringLiteral("Patients")), QString::number(summary.totalPatients)),
      fromStat(getStat(summary.stats, QStringLiteral("Appointments")), QString::number(summary.totalAppointments)),
      fromStat(getStat(summary.stats, QStringLiteral("Revenue")), revenueText(summary.totalRevenue)),
      CardValues{QString::number(treatmentCount)},
  };
}

}  // namespace dashboard_stats
