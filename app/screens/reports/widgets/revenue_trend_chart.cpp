/*
 * Shows a card with a header row, holding an elided title and a non-interactive period chip, above
 * a RevenueLinePlot. Report state comes in through state::watch; both its callback and the first
 * direct call go to showReport, which turns the trends into month labels and values. Until the
 * reveal timer fires, every value is 0, so the plot starts flat. After kRevealDelayMs it re-reads
 * the provider with real values and the plot tweens up from zero. fitChip shortens the chip's text
 * to suit the width on every resize.
 */
#include "screens/reports/widgets/revenue_trend_chart.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

#include "core/providers/report_provider.h"
#include "screens/reports/widgets/report_card_style.h"
#include "screens/reports/widgets/revenue_line_plot.h"
#include "state/state_container.h"
#include "ui/chip.h"
#include "ui/elided_label.h"
#include "ui/icon_view.h"
#include "ui/text_label.h"

RevenueTrendChart::RevenueTrendChart(QWidget* parent) : ui::Card(parent) {
  setObjectName("revenueTrendChart");
  report_style::applyCardLook(this);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(24, 24, 24, 24);
  column->setSpacing(0);

  header_ = new QWidget(this);
  auto* row = new QHBoxLayout(header_);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(12);
  title_ = new ui::ElidedLabel("Revenue Trend (PKR)", {18, QFont::Bold}, {}, header_);
  title_->setObjectName("revenueTitle");
  title_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  row->addWidget(title_, 1);
  chip_ = new ui::Chip("Last 12 Months", "calendar_today", header_);
  chip_->setObjectName("periodChip");
  chip_->setInteractive(false);
  chip_->setCornerRadius(10);
  chip_->setPadding({10, 6, 10, 6});
  chip_->setTextStyle({12, QFont::DemiBold});
  chip_->setBorder(ui::fixedColor(Qt::transparent), 0);
  chip_->setFill(
      [](const ui::ThemeData& t) { return t.isDark() ? t.colorScheme.surfaceContainer : QColor(0xFFF1F5F9); });
  chip_->setForeground([](const ui::ThemeData& t) {
    return t.isDark() ? ui::withAlpha(t.colorScheme.onSurface, 0.5) : t.colorScheme.tintText(QColor(0xFF64748B));
  });
  // The chip may have no icon view, so it is checked before resizing.
  if (chip_->icon()) chip_->icon()->setIconSize(14);
  row->addWidget(chip_, 0, Qt::AlignVCenter);
  column->addWidget(header_);
  column->addSpacing(32);
  plot_ = new RevenueLinePlot(this);
  column->addWidget(plot_);

  const ReportNotifier& holder = state::watch(this, reportProvider, [this](const ReportState& s) { showReport(s); });
  // The current state is applied at once, here as zeros because the card is not yet revealed.
  showReport(holder.state());
  // Only while still placed: the timer dies with the card.
  QTimer::singleShot(kRevealDelayMs, this, [this] {
    isRevealed_ = true;
    showReport(state::read(reportProvider).state());
  });
}

void RevenueTrendChart::showReport(const ReportState& state) {
  QStringList months;
  std::vector<double> values;
  for (const RevenueData& r : state.trends) {
    months << r.month();
    // Months are kept even before the reveal, so the bottom axis is labelled from the start.
    values.push_back(isRevealed_ ? r.revenue() : 0.0);
  }
  plot_->setPoints(months, values);
}

void RevenueTrendChart::resizeEvent(QResizeEvent* event) {
  ui::Card::resizeEvent(event);
  fitChip();
}

void RevenueTrendChart::fitChip() {
  // The header's width without the card's padding.
  const int available = width() - contentsMargins().left() - contentsMargins().right() - 48;
  const bool iconOnly = available < 250;
  // Below 250 only the icon shows, below 350 the text is "12M", otherwise it is "Last 12 Months".
  chip_->setText(iconOnly ? QString() : available < 350 ? QStringLiteral("12M") : QStringLiteral("Last 12 Months"));
  chip_->label()->setVisible(!iconOnly);
}
