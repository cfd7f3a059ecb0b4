/*
 * Reads the three report records from JSON objects. Summary cards and distribution slices share
 * one colour reader. It accepts a "#" hex text or a decimal or 0x integer, taken from any JSON
 * value through its text form, and falls back to kReportBlue. Summary icons map four known names
 * to ReportIcon and anything else to insights.
 */
#include "core/models/report_model.h"

#include <charconv>
#include <string>

#include "core/models/json_fields.h"

namespace {

constexpr auto kSummaryKeys = record_json::keyTable("title", "value", "trend", "isPositive", "icon", "color");
consteval std::size_t summaryKey(std::string_view name) { return kSummaryKeys.at(name); }

constexpr auto kRevenueKeys = record_json::keyTable("month", "revenue");
consteval std::size_t revenueKey(std::string_view name) { return kRevenueKeys.at(name); }

constexpr auto kSliceKeys = record_json::keyTable("name", "value", "color");
consteval std::size_t sliceKey(std::string_view name) { return kSliceKeys.at(name); }

// Decimal, or hexadecimal after "0x", with an optional sign; the low 32 bits
// of the value. Fails past 64 bits.
std::optional<std::uint32_t> parseColorInteger(std::string_view text) {
  bool negative = false;
  // A single leading sign is taken off here and applied after the digits are parsed.
  if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  int base = 10;
  if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
    base = 16;
    text.remove_prefix(2);
  }
  // An empty remainder or a second sign fails at this check, so "-" alone or "+-5" gives no value.
  if (text.empty() || text.front() == '-' || text.front() == '+') return std::nullopt;
  std::uint64_t value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value, base);
  // Trailing characters fail the whole parse, so "12px" gives no value. More than 64 bits gives
  // result_out_of_range and also no value.
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  // The magnitude is negated in two's complement before truncation: "-1" gives 0xFFFFFFFF.
  if (negative) value = ~value + 1;
  // Only the low 32 bits are kept: "0x1FF2196F3" gives 0xFF2196F3.
  return static_cast<std::uint32_t>(value);
}

}  // namespace

ReportColor ReportSummary::_parseColor(const std::optional<simdjson::dom::element>& value) {
  if (!value) return kReportBlue;
  std::string text = record_json::textFormOf(*value);
  // An empty text, for example from the JSON text "", gives the default blue.
  if (text.empty()) return kReportBlue;
  // "#RRGGBB" becomes "0xFFRRGGBB"; an eight-digit "#AARRGGBB" keeps its own
  // alpha because the added FF falls above the low 32 bits.
  if (const auto hash = text.find('#'); hash != std::string::npos) text.replace(hash, 1, "0xFF");
  // Only the first '#' is replaced. "#2196F3" becomes "0xFF2196F3", which is kReportBlue. "#ZZZ"
  // or "a#1" fails to parse and falls back to blue as well.
  return parseColorInteger(text).value_or(kReportBlue);
}

ReportIcon ReportSummary::_getIcon(const std::optional<simdjson::dom::element>& value) {
  if (!value) return ReportIcon::insights;
  // Matching uses the text form, so a non-text value such as 5 becomes "5" and gives insights.
  const std::string name = record_json::textFormOf(*value);
  if (name == "payments_outlined") return ReportIcon::paymentsOutlined;
  if (name == "person_add_outlined") return ReportIcon::personAddOutlined;
  if (name == "trending_up_rounded") return ReportIcon::trendingUpRounded;
  if (name == "check_circle_outline_rounded") return ReportIcon::checkCircleOutlineRounded;
  return ReportIcon::insights;
}

ReportSummary ReportSummary::fromJson(simdjson::dom::element json) {
  const record_json::JsonFields f("ReportSummary", json, kSummaryKeys);
  Fields out;
  out.title = f.text(summaryKey("title")).value_or(QString());
  out.value = f.text(summaryKey("value")).value_or(QString());
  out.trend = f.text(summaryKey("trend")).value_or(QString());
  // A missing or null isPositive counts as positive.
  out.isPositive = f.flag(summaryKey("isPositive")).value_or(true);
  // icon and color are read raw, so a value of any kind there never throws, unlike the text keys.
  out.icon = _getIcon(f.raw(summaryKey("icon")));
  out.color = _parseColor(f.raw(summaryKey("color")));
  return ReportSummary(std::move(out));
}

RevenueData RevenueData::fromJson(simdjson::dom::element json) {
  const record_json::JsonFields f("RevenueData", json, kRevenueKeys);
  Fields out;
  out.month = f.text(revenueKey("month")).value_or(QString());
  // number accepts an integer or a real. A missing revenue is 0.0, and a text such as "12" throws.
  out.revenue = f.number(revenueKey("revenue")).value_or(0.0);
  return RevenueData(std::move(out));
}

TreatmentDistribution TreatmentDistribution::fromJson(simdjson::dom::element json) {
  const record_json::JsonFields f("TreatmentDistribution", json, kSliceKeys);
  Fields out;
  out.name = f.text(sliceKey("name")).value_or(QString());
  out.value = f.number(sliceKey("value")).value_or(0.0);
  // This goes through TreatmentDistribution's forwarding _parseColor, so slices follow exactly the
  // summary colour rules.
  out.color = _parseColor(f.raw(sliceKey("color")));
  return TreatmentDistribution(std::move(out));
}
