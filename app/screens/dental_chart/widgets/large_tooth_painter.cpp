/*
 * Draws a tooth as two paths scaled to the given size: a root and a crown shaped for an upper
 * tooth and flipped vertically for a lower one. The root is filled and outlined first. The crown
 * is then filled, overlaid in the condition colour for a cavity, filling or crown, and outlined. A
 * root canal adds two vertical lines. shouldRepaint lets a holder skip redraws when nothing it
 * compares has changed.
 */
#include "screens/dental_chart/widgets/large_tooth_painter.h"

#include <QPainter>
#include <QPainterPath>
#include <QTransform>

#include "screens/dental_chart/widgets/tooth_vocabulary.h"

namespace {

// The upper tooth; a lower one is this mirrored top to bottom.
void upperShapes(qreal w, qreal h, QPainterPath& crown, QPainterPath& root) {
  // Both paths start at (0.2w, 0.45h) and close at (0.8w, 0.45h), so the root ends where the crown
  // begins. Between its two tips at 0.02h, the root dips to 0.14h at the middle.
  root.moveTo(0.2 * w, 0.45 * h);
  root.cubicTo(0.2 * w, 0.25 * h, 0.34 * w, 0.02 * h, 0.4 * w, 0.02 * h);
  root.quadTo(0.47 * w, 0.02 * h, 0.5 * w, 0.14 * h);
  root.quadTo(0.53 * w, 0.02 * h, 0.6 * w, 0.02 * h);
  root.cubicTo(0.66 * w, 0.02 * h, 0.8 * w, 0.25 * h, 0.8 * w, 0.45 * h);
  root.closeSubpath();

  crown.moveTo(0.2 * w, 0.45 * h);
  crown.cubicTo(0.05 * w, 0.5 * h, 0.03 * w, 0.85 * h, 0.3 * w, 0.98 * h);
  crown.quadTo(0.5 * w, 0.93 * h, 0.7 * w, 0.98 * h);
  crown.cubicTo(0.97 * w, 0.85 * h, 0.95 * w, 0.5 * h, 0.8 * w, 0.45 * h);
  crown.closeSubpath();
}

}  // namespace

LargeToothPainter::LargeToothPainter(const ToothRecord& tooth, bool isDark) : tooth_(tooth), isDark_(isDark) {}

bool LargeToothPainter::shouldRepaint(const LargeToothPainter& old) const {
  return old.tooth_.condition() != tooth_.condition() || old.tooth_.surfaces() != tooth_.surfaces() ||
         old.isDark_ != isDark_;
}

void LargeToothPainter::paint(QPainter* painter, const QSizeF& size) const {
  const qreal w = size.width();
  const qreal h = size.height();
  QPainterPath crown;
  QPainterPath root;
  upperShapes(w, h, crown, root);
  const bool upper = tooth_vocabulary::isUpper(tooth_.toothNumber());
  if (!upper) {
    // This maps y to h − y, which puts the root at the bottom; for h = 110, the crown's lower edge
    // at 0.98h (107.8) moves to 2.2.
    const QTransform flip(1, 0, 0, -1, 0, h);
    crown = flip.map(crown);
    root = flip.map(root);
  }
  painter->save();
  painter->setRenderHint(QPainter::Antialiasing);
  const QPen outline(QColor(isDark_ ? 0xFF64748B : 0xFFCBD5E1), 2);
  painter->setPen(Qt::NoPen);
  painter->setBrush(QColor(isDark_ ? 0xFFE2E8F0 : 0xFFF5E6CA));
  painter->drawPath(root);
  painter->setPen(outline);
  painter->setBrush(Qt::NoBrush);
  painter->drawPath(root);

  // The crown is filled after the root so it covers the seam where they meet. Its outline comes
  // last so it stays above the condition fill.
  painter->setPen(Qt::NoPen);
  painter->setBrush(QColor(isDark_ ? 0xFFF1F5F9 : 0xFFFEFDFB));
  painter->drawPath(crown);
  const ToothCondition c = tooth_.condition();
  if (c == ToothCondition::cavity || c == ToothCondition::filled || c == ToothCondition::crown) {
    painter->setBrush(QColor::fromRgba(tooth_vocabulary::colorArgb(c)));
    painter->drawPath(crown);
  }
  painter->setPen(outline);
  painter->setBrush(Qt::NoBrush);
  painter->drawPath(crown);

  if (c == ToothCondition::rct) {
    QPen canal(QColor(0xFF8B5CF6), 3.5);
    canal.setCapStyle(Qt::RoundCap);
    painter->setPen(canal);
    // The lower values mirror the upper ones (h − 0.65h = 0.35h and h − 0.08h = 0.92h), so the
    // canals sit on the same part of the tooth after the flip.
    const qreal top = (upper ? 0.08 : 0.35) * h;
    const qreal bottom = (upper ? 0.65 : 0.92) * h;
    painter->drawLine(QPointF(0.35 * w, top), QPointF(0.35 * w, bottom));
    painter->drawLine(QPointF(0.65 * w, top), QPointF(0.65 * w, bottom));
  }
  painter->restore();
}
