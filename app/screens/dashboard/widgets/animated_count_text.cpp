/*
 * Animates a statistic's number from the value on screen to the number parsed from its text,
 * formatting each step in the text's own form. A QVariantAnimation drives current_, and each of
 * its steps repaints. The first run starts on the first show; later runs start when setValueText
 * brings a different number. paintEvent draws shownText and shrinks it to whatever width the
 * layout gives.
 */
#include "screens/dashboard/widgets/animated_count_text.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QVariantAnimation>

#include "widgets/on_screen.h"

AnimatedCountText::AnimatedCountText(const QString& valueText, const ui::TextStyle& style, ui::ThemeColor color,
                                     QWidget* parent)
    : QWidget(parent),
      valueText_(valueText),
      parsed_(ParsedValue::parse(valueText)),
      style_(style),
      color_(std::move(color)) {
  setFont(ui::fontFor(style_));
  // Width is Ignored so the layout may make the text narrower than its hint; paintEvent then
  // scales it down to fit.
  setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
  count_ = new QVariantAnimation(this);
  count_->setDuration(kDurationMs);
  count_->setEasingCurve(QEasingCurve::OutExpo);
  offScreen_ = new OffScreenPause(this, count_);
  connect(count_, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
    current_ = v.toDouble();
    update();
  });
  ui::bindTheme(this, [this](const ui::ThemeData&) {
    setFont(ui::fontFor(style_));
    update();
  });
}

void AnimatedCountText::setValueText(const QString& valueText) {
  // Identical text does nothing, so holder refreshes with unchanged values neither restart the
  // count nor repaint.
  if (valueText == valueText_) return;
  valueText_ = valueText;
  const double before = parsed_.number;
  parsed_ = ParsedValue::parse(valueText);
  // Before the first show only the target is stored; showEvent later counts to it from current_,
  // which is still 0 then.
  if (parsed_.number != before && shownOnce_) runTo(parsed_.number);
  updateGeometry();
  update();
}

QString AnimatedCountText::shownText() const {
  // A text without a number is shown as it stands rather than as "N/A0".
  if (!parsed_.hasNumber()) return valueText_;
  return parsed_.format(current_);
}

bool AnimatedCountText::isCounting() const { return count_->state() != QAbstractAnimation::Stopped; }

bool AnimatedCountText::isPaused() const { return count_->state() == QAbstractAnimation::Paused; }

QSize AnimatedCountText::sizeHint() const {
  const QFontMetricsF metrics(font());
  // The width is measured on the final number's text rather than the current step, so the hint
  // holds steady while counting.
  return {int(std::ceil(metrics.horizontalAdvance(parsed_.format(parsed_.number)))) + 2,
          int(std::ceil(metrics.height()))};
}

QSize AnimatedCountText::minimumSizeHint() const { return {0, sizeHint().height()}; }

void AnimatedCountText::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::TextAntialiasing);
  painter.setFont(font());
  painter.setPen(color_ ? color_(ui::Theme::current()) : ui::Theme::current().colorScheme.onSurface);
  const QString text = shownText();
  const QFontMetricsF metrics(font());
  const qreal textWidth = metrics.horizontalAdvance(text);
  const qreal available = width();
  // Scaled down, never up, to stay within the card.
  if (textWidth > available && textWidth > 0) {
    const qreal scale = available / textWidth;
    painter.translate(0, height() * (1 - scale) / 2);
    painter.scale(scale, scale);
  }
  painter.drawText(QRectF(0, 0, std::max(textWidth, available), height()), Qt::AlignLeft | Qt::AlignVCenter, text);
}

void AnimatedCountText::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (!shownOnce_) {
    shownOnce_ = true;
    runTo(parsed_.number);
  }
}

void AnimatedCountText::runTo(double target) {
  // Stopping first and starting from current_ lets a new number interrupt a running count and
  // carry on from the value on screen instead of jumping.
  count_->stop();
  count_->setStartValue(current_);
  count_->setEndValue(target);
  count_->start();
  offScreen_->follow();
}
