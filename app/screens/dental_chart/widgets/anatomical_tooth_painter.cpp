/*
 * Draws one tooth on a QPainter. `paint` either copies a ready image from a cache keyed by tooth
 * group, condition mark, neck-colour parity, size in quarter pixels and device pixel ratio, or,
 * when the painter scales or rotates, draws the vector outlines directly. `paintOutlines` takes
 * the crown, root and neck paths and brushes from a second cache filled by `buildShapes`. It fills
 * and strokes them in an order that depends on the arch, then adds the cavity or crown mark and
 * the neck line. Both caches are function-local statics that every painter instance shares.
 */
#include "screens/dental_chart/widgets/anatomical_tooth_painter.h"

#include <map>
#include <tuple>

#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include "screens/dental_chart/widgets/tooth_vocabulary.h"

namespace {

using tooth_vocabulary::ToothGroup;

const QColor kOutline(0xFFC4A875);
const QColor kDecay(0xFFEF4444);
const QColor kCrownTint(0xFFF59E0B);

// The outlines and fills of one tooth group at one canvas size.
struct GroupShapes {
  QPainterPath crown;
  QPainterPath roots;
  // An open stroke path, drawn with a pen only and never filled.
  QPainterPath neck;
  QBrush rootFill;
  QBrush crownFill;
};

// One root as a closed teardrop from (x0, neckY) to the tip at (tipX, tipY) and back to (x1,
// neckY). The tip's control points sit tipWidth either side of it, so a smaller tipWidth gives a
// sharper tip. It works with the tip above the neck (upper teeth) or below it (lower teeth).
QPainterPath lobe(qreal x0, qreal x1, qreal tipX, qreal tipY, qreal neckY, qreal tipWidth) {
  const qreal mid = (neckY + tipY) / 2;
  QPainterPath path;
  path.moveTo(x0, neckY);
  path.cubicTo(x0, mid, tipX - tipWidth, tipY, tipX, tipY);
  path.cubicTo(tipX + tipWidth, tipY, x1, mid, x1, neckY);
  path.closeSubpath();
  return path;
}

GroupShapes buildShapes(ToothGroup group, qreal w, qreal h) {
  GroupShapes s;
  const bool upper = group == ToothGroup::UpperMolar || group == ToothGroup::UpperPremolar ||
                     group == ToothGroup::UpperCanine || group == ToothGroup::UpperOther;
  // On a 36 by 72 canvas the neck lies at y 32.4 for an upper tooth and at y 36 for a lower one.
  const qreal neck = (upper ? 0.45 : 0.5) * h;
  // An upper crown hangs down from the neck to 0.98h, with the roots above it. A lower tooth
  // mirrors this, with its crown rising to 0.02h.
  if (upper) {
    s.crown.moveTo(0.1 * w, neck);
    s.crown.cubicTo(0.0 * w, 0.6 * h, 0.05 * w, 0.9 * h, 0.3 * w, 0.98 * h);
    s.crown.quadTo(0.5 * w, 0.94 * h, 0.7 * w, 0.98 * h);
    s.crown.cubicTo(0.95 * w, 0.9 * h, 1.0 * w, 0.6 * h, 0.9 * w, neck);
  } else {
    s.crown.moveTo(0.1 * w, neck);
    s.crown.cubicTo(0.0 * w, 0.38 * h, 0.05 * w, 0.1 * h, 0.3 * w, 0.02 * h);
    s.crown.quadTo(0.5 * w, 0.06 * h, 0.7 * w, 0.02 * h);
    s.crown.cubicTo(0.95 * w, 0.1 * h, 1.0 * w, 0.38 * h, 0.9 * w, neck);
  }
  s.crown.closeSubpath();

  QPainterPath roots;
  const qreal round = 0.06 * w;
  switch (group) {
    case ToothGroup::UpperMolar:
      roots.addPath(lobe(0.15 * w, 0.4 * w, 0.25 * w, 0.02 * h, neck, round));
      roots.addPath(lobe(0.6 * w, 0.85 * w, 0.75 * w, 0.02 * h, neck, round));
      // The upper molar's middle root ends at 0.25h rather than 0.02h, so it stays shorter than
      // the two outer roots.
      roots.addPath(lobe(0.38 * w, 0.62 * w, 0.5 * w, 0.25 * h, neck, round));
      break;
    case ToothGroup::UpperPremolar:
      roots.addPath(lobe(0.2 * w, 0.5 * w, 0.35 * w, 0.02 * h, neck, round));
      roots.addPath(lobe(0.5 * w, 0.8 * w, 0.65 * w, 0.02 * h, neck, round));
      break;
    // A canine gets a 0.02w tip instead of the usual 0.06w: 0.72 against 2.16 on a 36 wide canvas.
    case ToothGroup::UpperCanine: roots.addPath(lobe(0.25 * w, 0.75 * w, 0.5 * w, 0.01 * h, neck, 0.02 * w)); break;
    case ToothGroup::UpperOther: roots.addPath(lobe(0.25 * w, 0.75 * w, 0.5 * w, 0.03 * h, neck, round)); break;
    case ToothGroup::LowerMolar:
      roots.addPath(lobe(0.2 * w, 0.45 * w, 0.3 * w, 0.98 * h, neck, round));
      roots.addPath(lobe(0.55 * w, 0.8 * w, 0.7 * w, 0.98 * h, neck, round));
      break;
    case ToothGroup::LowerOther: roots.addPath(lobe(0.25 * w, 0.75 * w, 0.5 * w, 0.98 * h, neck, round)); break;
  }
  // One outline for touching lobes, worked out here rather than on every paint.
  s.roots = roots.simplified();

  s.neck.moveTo(0.05 * w, neck);
  // The neck line spans 0.05w to 0.95w and bows slightly toward the roots: its control point lies
  // above the upper neck and below the lower one.
  s.neck.quadTo(0.5 * w, (upper ? 0.42 : 0.53) * h, 0.95 * w, neck);

  // The gradients are in canvas coordinates, so the brushes suit only this size and are cached
  // with the paths.
  QLinearGradient rootGradient(0, 0, 0, h);
  rootGradient.setColorAt(0, QColor(0xFFE9D6AB));
  rootGradient.setColorAt(0.5, QColor(0xFFF5E8C8));
  rootGradient.setColorAt(1, QColor(0xFFFAF4E3));
  s.rootFill = QBrush(rootGradient);
  QLinearGradient crownGradient(0, 0, w, h);
  crownGradient.setColorAt(0, QColor(0xFFFFFDF9));
  crownGradient.setColorAt(0.5, QColor(0xFFF9F2E2));
  crownGradient.setColorAt(1, QColor(0xFFEFE3C3));
  s.crownFill = QBrush(crownGradient);
  return s;
}

const GroupShapes& shapesFor(ToothGroup group, const QSizeF& size) {
  // Keyed by quarter pixels; a chart uses one or two sizes.
  using Key = std::tuple<int, int, int>;
  static std::map<Key, GroupShapes> cache;
  // Sizes that round to the same quarter pixel share an entry: widths 36.0 and 36.1 both give 144.
  const Key key{int(group), qRound(size.width() * 4), qRound(size.height() * 4)};
  auto it = cache.find(key);
  // Built only on a miss, from the exact size of the first caller. The returned reference stays
  // valid because std::map never moves its nodes on insert.
  if (it == cache.end()) it = cache.emplace(key, buildShapes(group, size.width(), size.height())).first;
  return it->second;
}

}  // namespace

AnatomicalToothPainter::AnatomicalToothPainter(const ToothRecord& tooth, bool isDark, bool isSelected)
    : tooth_(tooth), isDark_(isDark), isSelected_(isSelected) {}

bool AnatomicalToothPainter::shouldRepaint(const AnatomicalToothPainter& old) const {
  return old.tooth_.condition() != tooth_.condition() || old.tooth_.surfaces() != tooth_.surfaces() ||
         old.isDark_ != isDark_ || old.isSelected_ != isSelected_;
}

void AnatomicalToothPainter::paint(QPainter* painter, const QSizeF& size) const {
  // The picture depends only on the group, the mark, the neck colour and the
  // size, so teeth alike share one image, drawn once per pixel ratio. A
  // painter that scales or turns gets the outlines themselves.
  if (painter->worldTransform().type() > QTransform::TxTranslate || size.isEmpty()) {
    paintOutlines(painter, size);
    return;
  }
  const qreal dpr = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
  const ToothCondition c = tooth_.condition();
  // Every condition other than cavity and crown draws the same picture, so they share mark 0.
  const int mark = c == ToothCondition::cavity ? 1 : c == ToothCondition::crown ? 2 : 0;
  using Key = std::tuple<int, int, int, int, int, int>;
  static std::map<Key, QImage> pictures;
  // The parity picks the neck colour. The ratio is kept to hundredths, so 1.25 becomes 125 and 2
  // becomes 200.
  const Key key{int(tooth_vocabulary::groupOf(tooth_.toothNumber())),
                mark,
                int(tooth_.toothNumber() % 2),
                qRound(size.width() * 4),
                qRound(size.height() * 4),
                qRound(dpr * 100)};
  auto it = pictures.find(key);
  if (it == pictures.end()) {
    // At a ratio of 2, a 36 by 72 tooth becomes a 72 by 144 pixel image. With the ratio set on the
    // image, paintOutlines still draws in logical units.
    QImage image((size * dpr).toSize(), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(dpr);
    image.fill(Qt::transparent);
    QPainter picture(&image);
    paintOutlines(&picture, size);
    // The painter is ended before the image is moved into the cache.
    picture.end();
    it = pictures.emplace(key, std::move(image)).first;
  }
  // The image is drawn into the logical rectangle at the origin, so it lands where paintOutlines
  // would have drawn.
  painter->drawImage(QRectF(QPointF(0, 0), size), it->second);
}

void AnatomicalToothPainter::paintOutlines(QPainter* painter, const QSizeF& size) const {
  const std::int64_t number = tooth_.toothNumber();
  const GroupShapes& s = shapesFor(tooth_vocabulary::groupOf(number), size);
  const bool upper = tooth_vocabulary::isUpper(number);
  // save and restore hand the caller back its own pen, brush and render hints.
  painter->save();
  painter->setRenderHint(QPainter::Antialiasing);
  const QPen outline(kOutline, 0.9);
  // Odd tooth numbers get a blue neck line and even ones a red one.
  QPen neckPen(QColor(number % 2 == 1 ? 0xFF38BDF8 : 0xFFEF4444), 1.3);
  neckPen.setCapStyle(Qt::RoundCap);

  // The fill and the stroke are separate passes, so the outline sits on top of the gradient.
  auto drawRoots = [&] {
    painter->setPen(Qt::NoPen);
    painter->setBrush(s.rootFill);
    painter->drawPath(s.roots);
    painter->setPen(outline);
    painter->setBrush(Qt::NoBrush);
    painter->drawPath(s.roots);
  };
  // The crown with its condition's mark: a cavity's red spot in the middle
  // of the crown (its lower half on an upper tooth, its upper half on a
  // lower one), a crown's amber over the whole of it.
  auto drawCrown = [&] {
    painter->setPen(Qt::NoPen);
    painter->setBrush(s.crownFill);
    painter->drawPath(s.crown);
    if (tooth_.condition() == ToothCondition::cavity) {
      QColor red = kDecay;
      red.setAlphaF(0.85f);
      painter->setBrush(red);
      const qreal w = size.width();
      // On a 36 wide upper tooth the spot has radius 9 and is centred at (18, 54).
      painter->drawEllipse(QPointF(0.5 * w, (upper ? 0.75 : 0.25) * size.height()), 0.25 * w, 0.25 * w);
    } else if (tooth_.condition() == ToothCondition::crown) {
      QColor amber = kCrownTint;
      amber.setAlphaF(0.9f);
      painter->setBrush(amber);
      // The amber is laid over the crown gradient before the outline is stroked.
      painter->drawPath(s.crown);
    }
    painter->setPen(outline);
    painter->setBrush(Qt::NoBrush);
    painter->drawPath(s.crown);
  };
  // Whichever part is drawn second covers the other where they meet at the neck: the crown on
  // upper teeth, the roots on lower ones.
  if (upper) {
    drawRoots();
    drawCrown();
  } else {
    drawCrown();
    drawRoots();
  }
  // The neck line is drawn last, over both crown and roots.
  painter->setPen(neckPen);
  painter->setBrush(Qt::NoBrush);
  painter->drawPath(s.neck);
  painter->restore();
}
