/*
 * Paints a status pill by hand: a rounded fill, a faint outline, a dot and the label, all taken
 * from the BadgeStyle that recent_appointments::badgeFor gives for the status string. sizeHint is
 * built from the same padding, dot, gap and font that paintEvent uses, so these must change
 * together. A theme binding repaints the pill so the light or dark colours are picked at paint
 * time.
 */
#include "screens/dashboard/widgets/status_badge.h"

#include <cmath>

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include "ui/text_style.h"
#include "ui/theme_binding.h"

namespace {

constexpr qreal kDot = 6;
constexpr qreal kGap = 6;
constexpr qreal kPadX = 10;
constexpr qreal kPadY = 5;

QFont labelFont() { return ui::fontFor({11.5, QFont::Bold}); }

}  // namespace

StatusBadge::StatusBadge(const QString& status, QWidget* parent)
    : QWidget(parent), style_(recent_appointments::badgeFor(status)) {
  setObjectName("statusBadge");
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  ui::bindTheme(this, [this](const ui::ThemeData&) { update(); });
}

void StatusBadge::setStatus(const QString& status) {
  const recent_appointments::BadgeStyle next = recent_appointments::badgeFor(status);
  // Styles are compared by label only. When the label is unchanged, the relayout and the repaint
  // are skipped.
  if (next.label == style_.label) return;
  style_ = next;
  updateGeometry();
  update();
}

QString StatusBadge::label() const { return style_.label; }

QSize StatusBadge::sizeHint() const {
  const QFontMetricsF metrics(labelFont());
  // The width is two 10px pads, the 6px dot, the 6px gap and the label's advance, rounded up. For
  // example, a 40.3px label gives ceil(20 + 6 + 6 + 40.3) = 73.
  return {int(std::ceil(kPadX * 2 + kDot + kGap + metrics.horizontalAdvance(style_.label))),
          int(std::ceil(kPadY * 2 + metrics.height()))};
}

void StatusBadge::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const bool dark = ui::Theme::current().isDark();
  // The pill is inset by half a pixel so the 1px outline is drawn inside the widget rather than
  // clipped at its edge.
  const QRectF pill = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
  QPainterPath path;
  // The radius is half the height, which gives round ends, and it never goes above 20.
  const qreal radius = std::min<qreal>(20, pill.height() / 2);
  path.addRoundedRect(pill, radius, radius);
  p.fillPath(path, dark ? style_.backgroundDark : style_.backgroundLight);
  p.setPen(QPen(ui::withAlpha(style_.dot, 0.25), 1));
  p.drawPath(path);
  p.setPen(Qt::NoPen);
  p.setBrush(style_.dot);
  p.drawEllipse(QRectF(kPadX, (height() - kDot) / 2, kDot, kDot));
  p.setFont(labelFont());
  p.setPen(dark ? style_.textDark : style_.textLight);
  p.drawText(QRectF(kPadX + kDot + kGap, 0, width(), height()), Qt::AlignLeft | Qt::AlignVCenter, style_.label);
}
