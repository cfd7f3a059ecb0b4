/*
 * Measures and paints the status pill and elided text with the theme's fonts. badgeSize sets both
 * the pill that paintBadge draws and the space callers reserve for it, so the two stay equal.
 */
#include "screens/patients/widgets/patient_painting.h"

#include <algorithm>

#include <QFontMetricsF>
#include <QPainter>

#include "tables/patient_texts.h"
#include "ui/elided_text.h"
#include "ui/theme.h"
#include "ui/theme_binding.h"

namespace patient_painting {

namespace {

QFont badgeFontPatient(qreal fontSize) { return ui::fontFor({fontSize, QFont::Bold}); }
// The padding on each side grows with the font. At size 11 it is 9.35 wide and 3.85 tall.
QSizeF paddingPatient(qreal fontSize) { return {fontSize * 0.85, fontSize * 0.35}; }

}  // namespace

QSizeF badgeSize(const QString& status, qreal fontSize) {
  const QFontMetricsF metrics(badgeFontPatient(fontSize));
  const QSizeF pad = paddingPatient(fontSize);
  // Example: at size 12 the pill is the text's advance plus 20.4 wide, and the font's height plus
  // 8.4 tall.
  return {metrics.horizontalAdvance(status) + 2 * pad.width(), metrics.height() + 2 * pad.height()};
}

void paintBadge(QPainter& painter, QPointF topLeft, const QString& status, qreal fontSize) {
  const QColor colour = patient_texts::statusColor(status);
  const QRectF pill(topLeft, badgeSize(status, fontSize));
  // save and restore leave the caller's pen, brush, font and hints as they were.
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  painter.setBrush(ui::withAlpha(colour, 0.12));
  // A radius of half the height gives fully round ends.
  painter.drawRoundedRect(pill, pill.height() / 2, pill.height() / 2);
  painter.setPen(ui::Theme::current().colorScheme.tintText(colour));
  painter.setFont(badgeFontPatient(fontSize));
  painter.drawText(pill, Qt::AlignCenter, status);
  painter.restore();
}

qreal drawText(QPainter& painter, const QRectF& box, const QString& text, const ui::TextStyle& style,
               const QColor& colour, int flags) {
  return ui::drawElidedText(painter, box, text, ui::fontFor(style), colour, flags);
}

qreal textWidth(const QString& text, const ui::TextStyle& style) {
  return QFontMetricsF(ui::fontFor(style)).horizontalAdvance(text);
}

}  // namespace patient_painting
