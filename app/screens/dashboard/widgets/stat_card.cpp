/*
 * Builds a dashboard stat tile: a shadowed card holding one tap area, with an icon square and a
 * trend chip on top, then a title and a counting value. The constructor decides once, from the
 * title, whether the value follows the appointment holder's count. If it does, a watch on
 * appointmentProvider pushes each new count into the counting text; otherwise the text comes from
 * params_. applyTrend styles the chip from params_.trend and isPositive. It runs on every theme
 * change and whenever setValue changes the trend, so the chip keeps up with dark and light without
 * rebuilding the card.
 */
#include "screens/dashboard/widgets/stat_card.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "core/providers/appointment_provider.h"
#include "screens/dashboard/widgets/animated_count_text.h"
#include "state/state_container.h"
#include "ui/card.h"
#include "ui/elided_label.h"
#include "ui/icon_view.h"
#include "ui/ink_well.h"
#include "ui/text_label.h"
#include "ui/theme.h"
#include "ui/theme_binding.h"

namespace {

// Dark shades in the light theme, bright accents in the dark one.
QColor trendShade(bool positive, bool dark) {
  if (positive) return QColor::fromRgba(dark ? 0xFF69F0AE : 0xFF388E3C);
  return QColor::fromRgba(dark ? 0xFFFF5252 : 0xFFD32F2F);
}

// The chip fill ignores the theme. It is the accent from trendShade's dark-theme branch at 10%
// alpha, so only the arrow and the text change shade between themes.
QColor trendBackground(bool positive) {
  return ui::withAlpha(QColor::fromRgba(positive ? 0xFF69F0AE : 0xFFFF5252), 0.1);
}

}  // namespace

StatCard::StatCard(Params params, QWidget* parent) : QWidget(parent), params_(std::move(params)) {
  setObjectName("statCard");
  // This is a case-insensitive substring test, so titles such as "Total Appointments" or
  // "appointments today" both switch the card to the live count. The choice is fixed for the
  // card's life because setValue never rereads the title.
  followsCount_ = params_.title.toLower().contains(QLatin1String("appointment"));
  // The Ignored horizontal policy lets the surrounding grid give the card any width, even below
  // its content's hint, while the height stays at its hint.
  setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);

  auto* panel = new ui::Card(this);
  panel->setCornerRadius(16);
  panel->setFill([](const ui::ThemeData& t) { return t.colorScheme.surface; });
  panel->setBorder([](const ui::ThemeData& t) { return ui::withAlpha(t.colorScheme.outlineVariant, 0.5); }, 1);
  // The shadow gets kShadowRoom of spread and a 3px downward offset. The alpha is stronger in the
  // dark theme (60) than in the light one (14).
  panel->setShadow([](const ui::ThemeData& t) { return QColor(0, 0, 0, t.isDark() ? 60 : 14); }, kShadowRoom, {0, 3});
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->addWidget(panel);

  well_ = new ui::InkWell(panel);
  well_->setObjectName("statCardTap");
  well_->setCornerRadius(16);
  // Without onTap the well is not interactive and no click is connected, so the card is inert. The
  // lambda calls through params_, which means it always runs the callback the card holds.
  well_->setInteractive(bool(params_.onTap));
  if (params_.onTap) connect(well_, &ui::InkWell::clicked, this, [this] { params_.onTap(); });
  auto* panelLayout = new QVBoxLayout(panel);
  panelLayout->addWidget(well_);

  auto* column = new QVBoxLayout(well_);
  column->setContentsMargins(20, 20, 20, 20);
  column->setSpacing(0);

  auto* top = new QHBoxLayout();
  top->setSpacing(8);
  auto* square = new ui::Card(well_);
  square->setCornerRadius(10);
  square->setFill(ui::primaryAt(0.1));
  // The square is bounded between 24 and 36px so it can shrink in a narrow card. A 20px icon plus
  // 8px margins on each side asks for the full 36.
  square->setMinimumSize(24, 24);
  square->setMaximumSize(36, 36);
  square->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
  auto* squareLayout = new QHBoxLayout(square);
  squareLayout->setContentsMargins(8, 8, 8, 8);
  squareLayout->addWidget(new ui::IconView(params_.leadingIcon, 20, ui::primaryAt(1.0), square), 0, Qt::AlignCenter);
  top->addWidget(square);
  top->addStretch(1);

  chip_ = new ui::Card(well_);
  chip_->setObjectName("trendChip");
  chip_->setCornerRadius(20);
  chip_->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
  auto* chipRow = new QHBoxLayout(chip_);
  chipRow->setContentsMargins(8, 4, 8, 4);
  chipRow->setSpacing(4);
  trendArrow_ = new ui::IconView({}, 12, {}, chip_);
  chipRow->addWidget(trendArrow_);
  trendLabel_ = new ui::TextLabel({}, {10, QFont::Bold}, {}, chip_);
  trendLabel_->setObjectName("trendText");
  trendLabel_->setMinimumWidth(1);  // shrinks in a narrow card instead of overflowing
  chipRow->addWidget(trendLabel_);
  top->addWidget(chip_, 0, Qt::AlignTop);
  column->addLayout(top);
  column->addSpacing(16);

  auto* title = new ui::ElidedLabel(params_.title, {14, QFont::Medium}, ui::mutedTextColor(), well_);
  title->setObjectName("statTitle");
  column->addWidget(title);
  column->addSpacing(8);

  // The first text already goes through the appointment rule, so a count-following card starts at
  // the holder's current count rather than at the given value.
  value_ = new AnimatedCountText(valueText(), {24, QFont::Bold}, {}, well_);
  value_->setObjectName("statValue");
  column->addWidget(value_);

  if (followsCount_) {
    // The watch ignores the state passed in and re-reads the count through valueText(). This keeps
    // the count read in one place.
    state::watch(this, appointmentProvider, [this](const AppointmentState&) { value_->setValueText(valueText()); });
  }
  // The trend colours depend on whether the theme is dark, so the arrow, the text and the chip are
  // restyled on each theme change.
  ui::bindTheme(this, [this](const ui::ThemeData&) { applyTrend(); });
}

QString StatCard::valueText() const {
  // A following card never shows the value it was given. For example, with 12 appointments in the
  // holder it shows "12" whatever params_.valueText says.
  if (followsCount_) return QString::number(state::read(appointmentProvider).state().appointmentCount);
  return params_.valueText;
}

void StatCard::setValue(const QString& valueText, const QString& trend, bool isPositive) {
  // The comparison runs before params_ is overwritten. An update that changes only the value skips
  // the chip restyle.
  const bool trendChanged = trend != params_.trend || isPositive != params_.isPositive;
  params_.valueText = valueText;
  params_.trend = trend;
  params_.isPositive = isPositive;
  // This goes through valueText(), so a count-following card ignores the passed value and simply
  // refreshes to the current count.
  value_->setValueText(this->valueText());
  if (trendChanged) applyTrend();
}

QColor StatCard::trendColor() const { return trendShade(params_.isPositive, ui::Theme::current().isDark()); }

void StatCard::applyTrend() {
  const QColor shade = trendColor();
  // The arrow's icon name is chosen only by the sign, so a trend text with no arrow meaning still
  // gets one.
  trendArrow_->setName(params_.isPositive ? QStringLiteral("trending_up") : QStringLiteral("trending_down"));
  trendArrow_->setColor(shade);
  trendLabel_->setText(params_.trend);
  // The text in the theme's shade of it that reads on the chip.
  trendLabel_->setColor(ui::Theme::current().colorScheme.tintText(shade));
  chip_->setFill(trendBackground(params_.isPositive));
  // The chip's label gets the room it needs until the card is too narrow.
  trendLabel_->setMaximumWidth(trendLabel_->fontMetrics().horizontalAdvance(params_.trend) + 2);
}
