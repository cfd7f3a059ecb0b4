/*
 * Builds one summary card: a tinted icon square, a title, and a grid row with the value in cell
 * (0,0) and the trend chip in cell (0,1). fitValue runs on every resize and theme change. It picks
 * the largest value size, in 0.5 steps from kValueSize down to kValueFloor, that fits beside the
 * chip. If none fits, it sizes the value against the whole width, never below the floor, and moves
 * the chip to row 1 under the value. valueSize_ and trendBeside_ keep the last choice, so a call
 * that changes nothing neither restyles nor relayouts.
 */
#include "screens/reports/widgets/report_stat_card.h"

#include <cmath>

#include <QFontMetricsF>
#include <QGridLayout>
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
  // ReportIcon::insights, and any value the switch does not name, falls back to this icon.
  return QStringLiteral("insights_rounded");
}

ReportStatCard::ReportStatCard(const ReportSummary& summary, QWidget* parent) : ui::Card(parent) {
  setObjectName("reportStatCard");
  report_style::applyCardLook(this);
  // The grid gives the width; the contents never widen the card. The cards
  // of a row share its height, whether or not a chip stands under its value.
  setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  const QColor color = QColor::fromRgba(summary.color());
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(24, 24, 24, 24);
  column->setSpacing(0);

  auto* square = new ui::Card(this);
  square->setObjectName("statIcon");
  square->setCornerRadius(16);
  // The icon square is the summary's colour at 10 % alpha; the icon itself uses the full colour.
  square->setFill(ui::withAlpha(color, 0.1));
  square->setFixedSize(48, 48);
  auto* squareLayout = new QHBoxLayout(square);
  squareLayout->setContentsMargins(0, 0, 0, 0);
  squareLayout->addWidget(new ui::IconView(iconName(summary.icon()), 24, ui::fixedColor(color), square), 0,
                          Qt::AlignCenter);
  column->addWidget(square, 0, Qt::AlignLeft);
  column->addSpacing(16);

  auto* title = new ui::ElidedLabel(summary.title(), {14, QFont::DemiBold}, ui::mutedTextColor(), this);
  title->setObjectName("statTitle");
  title->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  column->addWidget(title);
  column->addSpacing(8);

  valueRow_ = new QGridLayout();
  valueRow_->setHorizontalSpacing(8);
  valueRow_->setVerticalSpacing(8);
  // Column 0 takes all spare width, so the chip stays at its size hint.
  valueRow_->setColumnStretch(0, 1);
  value_ = new ui::ElidedLabel(summary.value(), {kValueSize, QFont::Bold}, {}, this);
  value_->setObjectName("statValue");
  value_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
  // As tall at every size, so a shrunk value keeps its card's height.
  value_->setFixedHeight(int(std::ceil(QFontMetricsF(ui::fontFor({kValueSize, QFont::Bold})).height())));
  valueRow_->addWidget(value_, 0, 0);
  const QColor trendColor = QColor::fromRgba(summary.isPositive() ? kRising : kFalling);
  auto* chip = new ui::Card(this);
  chip->setObjectName("statTrend");
  chip->setCornerRadius(8);
  chip->setFill(ui::withAlpha(trendColor, 0.1));
  chip->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  auto* chipRow = new QHBoxLayout(chip);
  chipRow->setContentsMargins(8, 4, 8, 4);
  chipRow->setSpacing(4);
  auto* arrow =
      new ui::IconView(summary.isPositive() ? "arrow_upward" : "arrow_downward", 14, ui::fixedColor(trendColor), chip);
  arrow->setObjectName("trendArrow");
  chipRow->addWidget(arrow);
  // The text in its hue's shade that reads on the tint; the arrow keeps the hue.
  trend_ = new ui::TextLabel(summary.trend(), {12, QFont::Bold}, ui::tintTextColor(trendColor), chip);
  chipRow->addWidget(trend_);
  chip_ = chip;
  // This starting cell matches trendBeside_'s default of true; fitValue moves the chip only when
  // the choice flips.
  valueRow_->addWidget(chip_, 0, 1, Qt::AlignVCenter);
  column->addLayout(valueRow_);
  column->addStretch(1);
  // The typeface may change with the theme; the fit is measured in it.
  ui::bindTheme(this, [this](const ui::ThemeData&) { fitValue(); });
}

void ReportStatCard::resizeEvent(QResizeEvent* event) {
  ui::Card::resizeEvent(event);
  // Runs after the base handler so contentsRect already has the new size.
  fitValue();
}

void ReportStatCard::fitValue() {
  const QMargins margins = layout()->contentsMargins();
  // The width left inside the layout's 24 px side margins. Example: a 300 px card with no widget
  // margins gives room = 252.
  const qreal room = contentsRect().width() - margins.left() - margins.right();
  // Before the card has a width there is nothing to measure, and the previous size and placement
  // stay.
  if (room <= 0) return;
  const QString text = value_->text();
  const auto widthAt = [&text](qreal size) {
    // One pixel of slack, so a width that fits only after rounding is not accepted.
    return QFontMetricsF(ui::fontFor({size, QFont::Bold})).horizontalAdvance(text) + 1;
  };
  // The largest size from the full one down to the floor that fits `space`.
  const auto sizeFor = [&](qreal space) -> qreal {
    // Tries 22, 21.5, … 16, which is 13 sizes. A result of 0 means not even the floor fits.
    for (qreal size = kValueSize; size >= kValueFloor; size -= 0.5) {
      if (widthAt(size) <= space) return size;
    }
    return 0;
  };
  // Example: room 252, chip 70 wide, spacing 8, so besideRoom is 174.
  const qreal besideRoom = room - chip_->sizeHint().width() - valueRow_->horizontalSpacing();
  qreal size = sizeFor(besideRoom);
  const bool beside = size > 0;
  // When even the whole width cannot hold the floor size, the floor is kept and the ElidedLabel
  // cuts the text.
  if (!beside) size = std::max(sizeFor(room), kValueFloor);
  if (size != valueSize_) {
    valueSize_ = size;
    value_->setTextStyle({size, QFont::Bold});
  }
  if (beside == trendBeside_) return;
  trendBeside_ = beside;
  // The chip is taken out and added again at its new cell: beside it is (0,1) and vertically
  // centred; under the value it is (1,0) and left-aligned.
  valueRow_->removeWidget(chip_);
  if (beside) {
    valueRow_->addWidget(chip_, 0, 1, Qt::AlignVCenter);
  } else {
    valueRow_->addWidget(chip_, 1, 0, Qt::AlignLeft);
  }
  // Moving the chip changes the card's height hint, so the parent layout has to relayout.
  updateGeometry();
}

QString ReportStatCard::valueText() const { return value_->text(); }

QString ReportStatCard::trendText() const { return trend_->text(); }
