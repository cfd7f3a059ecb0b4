/*
 * Paints a rounded green pill holding a pulsing dot and fixed text. The pulse_ animation loops
 * from construction, and each tick repaints; hideEvent pauses it and showEvent resumes it.
 * sizeHint and paintEvent use the same compact-dependent padding, dot size and gap, so a change to
 * one must be made in both.
 */
#include "screens/appointments/widgets/live_sync_badge.h"

#include <QPainter>
#include <QRadialGradient>

#include "ui/text_style.h"
#include "ui/theme_binding.h"

namespace {

const QColor kGreen(0x10, 0xB9, 0x81);
const QString kText = QStringLiteral("LIVE AI SYNC");

QFont badgeFont(bool compact) { return ui::fontFor({compact ? 9.0 : 11.0, QFont::ExtraBold, 1.0}); }

}  // namespace

LiveSyncBadge::LiveSyncBadge(QWidget* parent) : QWidget(parent) {
  setObjectName("liveSyncBadge");
  // 0 to 1 in two seconds, back in two, for ever.
  pulse_.setDuration(4000);
  pulse_.setStartValue(0.0);
  pulse_.setKeyValueAt(0.5, 1.0);
  pulse_.setEndValue(0.0);
  pulse_.setEasingCurve(QEasingCurve::Linear);
  pulse_.setLoopCount(-1);
  connect(&pulse_, &QVariantAnimation::valueChanged, this, [this] { update(); });
  pulse_.start();
}

void LiveSyncBadge::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // Only a paused animation is resumed; one that is already running is left alone.
  if (pulse_.state() == QAbstractAnimation::Paused) pulse_.resume();
}

// Nobody sees it: no frames are driven for it until it shows again.
void LiveSyncBadge::hideEvent(QHideEvent* event) {
  QWidget::hideEvent(event);
  if (pulse_.state() == QAbstractAnimation::Running) pulse_.pause();
}

void LiveSyncBadge::setCompact(bool compact) {
  if (compact == compact_) return;
  compact_ = compact;
  // The size hint depends on compact_, so the layout is told to ask for it again.
  updateGeometry();
  update();
}

QSize LiveSyncBadge::sizeHint() const {
  const QFontMetrics fm(badgeFont(compact_));
  const int dot = compact_ ? 7 : 9;
  const int padX = compact_ ? 10 : 14;
  // Padding, dot, gap, text, padding; the non-compact width is 14 + 9 + 10 + text + 14, and the
  // height is 34, or 26 when compact.
  return {padX + dot + (compact_ ? 7 : 10) + fm.horizontalAdvance(kText) + padX, compact_ ? 26 : 34};
}

void LiveSyncBadge::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
  p.setPen(QPen(ui::withAlpha(kGreen, 0.3), 1));
  p.setBrush(ui::withAlpha(kGreen, 0.1));
  p.drawRoundedRect(r, r.height() / 2, r.height() / 2);

  const qreal v = pulse();
  const qreal dot = compact_ ? 7 : 9;
  const qreal padX = compact_ ? 10 : 14;
  const QPointF centre(padX + dot / 2, r.center().y());
  // The glow: opacity 0.4 + 0.5 v, blur 5 + 5 v, spread 1 + 1.5 v.
  const qreal spread = 1 + 1.5 * v, blur = 5 + 5 * v;
  // At v = 1 the spread is 2.5 and the blur 10, so the 9-pixel dot's glow reaches 4.5 + 2.5 + 10 =
  // 17.
  const qreal outer = dot / 2 + spread + blur;
  QRadialGradient glow(centre, outer);
  // The part of the radius that keeps the full tint before fading to transparent at the edge; 7/17
  // in the v = 1 case.
  const qreal solid = (dot / 2 + spread) / outer;
  glow.setColorAt(0, ui::withAlpha(kGreen, 0.4 + 0.5 * v));
  glow.setColorAt(solid, ui::withAlpha(kGreen, 0.4 + 0.5 * v));
  glow.setColorAt(1, ui::withAlpha(kGreen, 0));
  p.setPen(Qt::NoPen);
  p.setBrush(glow);
  p.drawEllipse(centre, outer, outer);
  p.setBrush(kGreen);
  p.drawEllipse(centre, dot / 2, dot / 2);

  p.setFont(badgeFont(compact_));
  p.setPen(ui::Theme::current().colorScheme.tintText(kGreen));
  // Must match the offset used in sizeHint so the text fits the hinted width.
  const qreal textX = padX + dot + (compact_ ? 7 : 10);
  p.drawText(QRectF(textX, 0, width() - textX, height()), Qt::AlignLeft | Qt::AlignVCenter, kText);
}
