// The report as the backend computes it: summary cards, the revenue trend
// and the distribution of services.
#pragma once

#include <cstdint>
#include <optional>

#include <QString>

#include "core/models/simdjson_fwd.h"

// The icons a summary card can name; anything else is `insights`.
enum class ReportIcon {
  insights,                   // rounded insights (a small chart with a spark)
  paymentsOutlined,           // "payments_outlined"
  personAddOutlined,          // "person_add_outlined"
  trendingUpRounded,          // "trending_up_rounded"
  checkCircleOutlineRounded,  // "check_circle_outline_rounded"
};

// 0xAARRGGBB.
using ReportColor = std::uint32_t;
inline constexpr ReportColor kReportBlue = 0xFF2196F3u;

class ReportSummary {
 public:
  struct Fields {
    QString title;
    QString value;
    QString trend;
    bool isPositive = true;
    ReportIcon icon = ReportIcon::insights;
    ReportColor color = kReportBlue;
  };

  ReportSummary() = default;
  explicit ReportSummary(Fields fields) : f_(std::move(fields)) {}

  // Throws ModelFormatError when a text key holds another kind of value or
  // "isPositive" is not a flag.
  static ReportSummary fromJson(simdjson::dom::element json);

  const QString& title() const { return f_.title; }
  const QString& value() const { return f_.value; }
  const QString& trend() const { return f_.trend; }
  bool isPositive() const { return f_.isPositive; }
  ReportIcon icon() const { return f_.icon; }
  ReportColor color() const { return f_.color; }

 private:
  static ReportIcon _getIcon(const std::optional<simdjson::dom::element>& value);
  static ReportColor _parseColor(const std::optional<simdjson::dom::element>& value);
  friend class TreatmentDistribution;
  Fields f_;
};

class RevenueData {
 public:
  struct Fields {
    QString month;
    double revenue = 0.0;
  };

  RevenueData() = default;
  explicit RevenueData(Fields fields) : f_(std::move(fields)) {}

  // Throws ModelFormatError when "revenue" is not a number or "month" not a text.
  static RevenueData fromJson(simdjson::dom::element json);

  const QString& month() const { return f_.month; }
  double revenue() const { return f_.revenue; }

 private:
  Fields f_;
};

class TreatmentDistribution {
 public:
  struct Fields {
    QString name;
    double value = 0.0;
    ReportColor color = kReportBlue;
  };

  TreatmentDistribution() = default;
  explicit TreatmentDistribution(Fields fields) : f_(std::move(fields)) {}

  // Throws ModelFormatError when "value" is not a number or "name" not a text.
  static TreatmentDistribution fromJson(simdjson::dom::element json);

  const QString& name() const { return f_.name; }
  double value() const { return f_.value; }
  ReportColor color() const { return f_.color; }

 private:
  static ReportColor _parseColor(const std::optional<simdjson::dom::element>& value) {
    return ReportSummary::_parseColor(value);
  }
  Fields f_;
};
