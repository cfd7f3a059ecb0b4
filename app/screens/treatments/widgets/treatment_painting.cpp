/*
 * Draws the pieces a treatment row or card is built from: one line or several wrapped lines of
 * elided text, a tinted pill, an outlined icon box and a glowing status dot. Text takes its font
 * from ui::fontFor and is drawn straight onto the painter. The icon box and the dot go through
 * drawThroughCache. It renders each distinct look (geometry, colours, pixel ratio) once into a
 * QPixmapCache picture. Later calls copy that picture when the painter's placement allows an exact
 * copy, and draw directly otherwise.
 */
#include "screens/treatments/widgets/treatment_painting.h"

#include <cmath>

#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPixmapCache>
#include <QRadialGradient>
#include <QTextLayout>

#include "ui/elided_text.h"
#include "ui/icon_painting.h"
#include "ui/theme_binding.h"

namespace {

// Every row draws the same status dot and action boxes: each is drawn once
// per look, colour and pixel ratio into a picture that rows then copy. Only a
// piece that lands on whole device pixels, fully opaque, is copied; a card
// rising or fading in draws directly, so no pixel differs from direct drawing.
template <class Draw>
void drawThroughCache(QPainter& p, const QPointF& anchor, const QRectF& extent, const QString& look, const Draw& draw) {
  const QTransform& device = p.deviceTransform();
  const qreal ratio = p.device()->devicePixelRatioF();
  const QPointF at = device.map(anchor);
  const QPointF whole(std::floor(at.x()), std::floor(at.y()));
  // A copy matches direct drawing only under a plain translate-and-scale at exactly the pixel
  // ratio, at full opacity, with the anchor on a whole device pixel. For example, at ratio 2 an
  // anchor at logical x 10.25 maps to 20.5 and is drawn directly.
  if (device.type() > QTransform::TxScale || device.m11() != ratio || device.m22() != ratio || p.opacity() != 1.0 ||
      at != whole) {
    draw(p, anchor);
    return;
  }
  // Device pixels from the picture's corner to the anchor.
  const QPoint lead(int(std::ceil(-extent.left() * ratio)) + 1, int(std::ceil(-extent.top() * ratio)) + 1);
  // The size adds the extent's far side plus 2 more pixels of margin. The same dot is 31 + 30 + 2
  // = 63 device pixels wide; a 36 px box at ratio 1 is 1 + 36 + 2 = 39.
  const QSize size(lead.x() + int(std::ceil(extent.right() * ratio)) + 2,
                   lead.y() + int(std::ceil(extent.bottom() * ratio)) + 2);
  // Position is not in the key, so one picture serves every row; the look string carries
  // everything else that changes the pixels.
  const QString key = QStringLiteral("treatment:%1:%2").arg(look).arg(ratio);
  QPixmap picture;
  if (!QPixmapCache::find(key, &picture)) {
    picture = QPixmap(size);
    picture.fill(Qt::transparent);
    picture.setDevicePixelRatio(ratio);
    QPainter piece(&picture);
    draw(piece, QPointF(lead) / ratio);
    piece.end();
    QPixmapCache::insert(key, picture);
  }
  const QPointF corner = whole - QPointF(lead);
  // The corner is the picture's top-left in device pixels; removing the translation and dividing
  // by the ratio turns it into p's logical coordinates. For example, at ratio 1 with no
  // translation, a box anchored at (40, 20) gets corner (39, 19), and the box drawn at (1, 1)
  // inside lands on (40, 20).
  p.drawPixmap(QPointF(corner.x() - device.dx(), corner.y() - device.dy()) / ratio, picture);
}

// The hex of the 64-bit RGBA value tells apart colours that differ in any channel, alpha included.
QString colourKey(const QColor& colour) { return QString::number(colour.rgba64(), 16); }

void paintIconBox(QPainter& p, const QRectF& box, const QString& icon, int iconSize, const QColor& iconColor,
                  const QColor& outline, qreal radius, const QColor& fill) {
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(outline, 1));
  p.setBrush(fill);
  p.drawRoundedRect(box.adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
  // For a 36 px box and a 20 px icon the centre is left + 17, the icon's top-left is left + 8, and
  // the point handed to ui::drawIcon is left + 18.
  const QPointF centre(box.left() + int(box.width() - 1) / 2, box.top() + int(box.height() - 1) / 2);
  const QPointF iconTopLeft(centre.x() - iconSize / 2 + 1, centre.y() - iconSize / 2 + 1);
  ui::drawIcon(p, icon, iconColor, iconSize, iconTopLeft + QPointF(iconSize / 2.0, iconSize / 2.0));
  p.restore();
}

void paintGlowDot(QPainter& p, const QPointF& centre, qreal diameter, const QColor& color) {
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  const qreal glow = diameter;
  // The halo's radius is diameter / 2 + diameter, the 1.5 × diameter reach drawGlowDot reserves.
  // It fades from 45% of the colour to clear, under the solid dot.
  QRadialGradient halo(centre, diameter / 2 + glow);
  halo.setColorAt(0, ui::withAlpha(color, 0.45));
  halo.setColorAt(1, ui::withAlpha(color, 0));
  p.setBrush(halo);
  p.drawEllipse(centre, diameter / 2 + glow, diameter / 2 + glow);
  p.setBrush(color);
  p.drawEllipse(centre, diameter / 2, diameter / 2);
  p.restore();
}

}  // namespace

namespace treatment_painting {

QColor activeGreen() { return QColor(0xFF4CAF50); }
QColor inactiveRed() { return QColor(0xFFF44336); }
QColor destructiveRed() { return QColor(0xFFF44336); }

int drawLine(QPainter& p, const QRect& rect, const QString& text, const ui::TextStyle& style, const QColor& color,
             Qt::Alignment alignment) {
  return int(ui::drawElidedText(p, rect, text, ui::fontFor(style), color, int(alignment) | Qt::TextSingleLine));
}

void drawLines(QPainter& p, const QRect& rect, const QString& text, const ui::TextStyle& style, const QColor& color,
               int maxLines) {
  const QFont font = ui::fontFor(style);
  const QFontMetrics metrics(font);
  p.setFont(font);
  p.setPen(color);
  QTextLayout layout(text, font);
  layout.beginLayout();
  int y = rect.top();
  for (int line = 0; line < maxLines; ++line) {
    QTextLine textLine = layout.createLine();
    if (!textLine.isValid()) break;
    textLine.setLineWidth(rect.width());
    const QString part = text.mid(textLine.textStart(), textLine.textLength());
    const bool last = line == maxLines - 1;
    const QString shown =
        last ? ui::elidedText(text.mid(textLine.textStart()).simplified(), font, rect.width()) : part.trimmed();
    p.drawText(QRect(rect.left(), y, rect.width(), metrics.height()), Qt::AlignLeft | Qt::TextSingleLine, shown);
    y += metrics.lineSpacing();
  }
  layout.endLayout();
}

QRect drawPill(QPainter& p, int left, int centreY, int maxWidth, const QString& text, const QString& icon,
               const QColor& color, const QColor& textColor, const ui::TextStyle& style) {
  const QFont font = ui::fontFor(style);
  const QFontMetrics metrics(font);
  constexpr int kPadX = 10;
  constexpr int kIcon = 14;
  const int iconRoom = icon.isEmpty() ? 0 : kIcon + 6;
  const int textRoom = std::max(0, maxWidth - 2 * kPadX - iconRoom);
  const QString shown = ui::elidedText(text, font, textRoom);
  // For example, with maxWidth 200, no icon and text 60 px wide, the width is min(200, 20 + 60) =
  // 80; the text box itself stays textRoom wide.
  const int width = std::min(maxWidth, 2 * kPadX + iconRoom + metrics.horizontalAdvance(shown));
  const int height = metrics.height() + 10;
  const QRect pill(left, centreY - height / 2, width, height);
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  p.setBrush(ui::withAlpha(color, 0.1));
  p.drawRoundedRect(pill, 8, 8);
  int x = pill.left() + kPadX;
  if (!icon.isEmpty()) {
    ui::drawIcon(p, icon, color, kIcon, QPointF(x + kIcon / 2.0, centreY - kIcon / 2 + kIcon / 2.0));
    x += iconRoom;
  }
  p.setFont(font);
  p.setPen(textColor);
  p.drawText(QRect(x, pill.top(), textRoom, pill.height()), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
             shown);
  p.restore();
  return pill;
}

void drawIconBox(QPainter& p, const QRect& box, const QString& icon, int iconSize, const QColor& iconColor,
                 const QColor& outline, qreal radius, const QColor& fill) {
  const QString look = QStringLiteral("box:%1:%2x%3:%4:%5:%6:%7:%8")
                           .arg(icon)
                           .arg(box.width())
                           .arg(box.height())
                           .arg(iconSize)
                           .arg(radius)
                           .arg(colourKey(iconColor), colourKey(outline), colourKey(fill));
  drawThroughCache(
      p, box.topLeft(), QRectF(0, 0, box.width(), box.height()), look, [&](QPainter& on, const QPointF& corner) {
        paintIconBox(on, QRectF(corner, QSizeF(box.size())), icon, iconSize, iconColor, outline, radius, fill);
      });
}

void drawGlowDot(QPainter& p, const QPointF& centre, qreal diameter, const QColor& color) {
  // The glow reaches a diameter past the dot's edge.
  const qreal reach = diameter * 1.5;
  const QString look = QStringLiteral("dot:%1:%2").arg(diameter).arg(colourKey(color));
  drawThroughCache(p, centre, QRectF(-reach, -reach, 2 * reach, 2 * reach), look,
                   [&](QPainter& on, const QPointF& at) { paintGlowDot(on, at, diameter, color); });
}

}  // namespace treatment_painting
