#include "screens/reports/widgets/report_stat_card.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "screens/reports/widgets/report_card_style.h"
#include "ui/elided_label.h"
#include "ui/icon_view.h"
#include "ui/text_label.h"

QString ReportStatCard::iconName(ReportIcon icon) {
  switch (icon) {
    case ReportIcon::paymentsOutlined: return QStringLiteral("payments_outlined");
    case ReportIcon::personAddOutlined: return QStringLiteral("person_add_outlined");
    case ReportIcon::trendingUpRounded: return QStringLiteral("trending_up_rounded");
    case ReportIcon::checkCircleOutlineRounded: return QStringLiteral("check_circle_outline_rounded");
    case ReportIcon::insights: break;
  }
  return QStringLiteral("insights_rounded");
}

ReportStatCard::ReportStatCard(const ReportSummary& summary, QWidget* parent) : ui::Card(parent) {
  setObjectName("reportStatCard");
  report_style::applyCardLook(this);
  // The grid gives the width; the contents never widen the card.
  setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
  const QColor color = QColor::fromRgba(summary.color());
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(24, 24, 24, 24);
  column->setSpacing(0);

  auto* square = new ui::Card(this);
  square->setObjectName("statIcon");
  square->setCornerRadius(16);
  square->setFill(ui::withAlpha(color, 0.1));
  square->setFixedSize(48, 48);
  auto* squareLayout = new QHBoxLayout(square);
  squareLayout->setContentsMargins(0, 0, 0, 0);
  squareLayout->addWidget(new ui::IconView(iconName(summary.icon()), 24, ui::fixedColor(color), square), 0,
                          Qt::AlignCenter);
  column->addWidget(square, 0, Qt::AlignLeft);
  column->addSpacing(16);

  auto* title = new ui::ElidedLabel(summary.title(), {14, QFont::DemiBold}, [](const ui::ThemeData& t) {
    return ui::withAlpha(t.colorScheme.onSurface, 0.6);
  }, this);
  title->setObjectName("statTitle");
  title->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  column->addWidget(title);
  column->addSpacing(8);

  auto* row = new QHBoxLayout();
  row->setSpacing(8);
  value_ = new ui::ElidedLabel(summary.value(), {22, QFont::Bold}, {}, this);
  value_->setObjectName("statValue");
  value_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  row->addWidget(value_, 1);
  const QColor trendColor = QColor::fromRgba(summary.isPositive() ? kRising : kFalling);
  auto* chip = new ui::Card(this);
  chip->setObjectName("statTrend");
  chip->setCornerRadius(8);
  chip->setFill(ui::withAlpha(trendColor, 0.1));
  auto* chipRow = new QHBoxLayout(chip);
  chipRow->setContentsMargins(8, 4, 8, 4);
  chipRow->setSpacing(4);
  auto* arrow = new ui::IconView(summary.isPositive() ? "arrow_upward" : "arrow_downward", 14,
                                 ui::fixedColor(trendColor), chip);
  arrow->setObjectName("trendArrow");
  chipRow->addWidget(arrow);
  trend_ = new ui::TextLabel(summary.trend(), {12, QFont::Bold}, ui::fixedColor(trendColor), chip);
  chipRow->addWidget(trend_);
  row->addWidget(chip, 0, Qt::AlignVCenter);
  column->addLayout(row);
}

QString ReportStatCard::valueText() const { return value_->text(); }

QString ReportStatCard::trendText() const { return trend_->text(); }
