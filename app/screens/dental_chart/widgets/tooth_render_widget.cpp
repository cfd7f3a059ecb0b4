/*
 * Paints one tooth tile for the chart rows: a rounded frame, the tooth drawing, a small surface
 * indicator and the number badge. Upper teeth stack drawing, indicator and badge from top to
 * bottom; lower teeth move the badge to the top. paintEvent composes these parts into tile_ and
 * reuses it while lookNow() equals the last Look; theme, palette and style changes reset tileLook_
 * to force a fresh paint. The drawing is cached again in drawing_ and rebuilt only when the
 * AnatomicalToothPainter calls for it. frame_ animates selection_ between 0 and 1, and the frame's
 * glow, tint and border follow it. A left press followed by a release inside the tile calls
 * onTap_.
 */
#include "screens/dental_chart/widgets/tooth_render_widget.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVariantAnimation>

#include "screens/dental_chart/widgets/tooth_vocabulary.h"
#include "ui/text_style.h"
#include "ui/theme.h"
#include "ui/theme_binding.h"

namespace {

// Pixel sizes of the stacked parts. sizeHint and the three rect methods all add up these same
// constants.
constexpr int kToothRenderPad = 4;
constexpr int kToothRenderGap = 4;
constexpr int kIndicatorW = 24;
constexpr int kIndicatorH = 20;
constexpr int kBadgeH = 18;
constexpr int kBadgeW = 24;
constexpr qreal kRadius = 10;
const QColor kAmber(0xFFFFC107);

QColor mixToothRender(const QColor& a, const QColor& b, qreal t) {
  return QColor::fromRgbF(
      float(a.redF() + (b.redF() - a.redF()) * t), float(a.greenF() + (b.greenF() - a.greenF()) * t),
      float(a.blueF() + (b.blueF() - a.blueF()) * t), float(a.alphaF() + (b.alphaF() - a.alphaF()) * t));
}

QColor conditionColor(ToothCondition c) { return QColor::fromRgba(tooth_vocabulary::colorArgb(c)); }

}  // namespace

ToothRenderWidget::ToothRenderWidget(const ToothRecord& tooth, bool isSelected, std::function<void()> onTap,
                                     QWidget* parent)
    : QWidget(parent), tooth_(tooth), isSelected_(isSelected), onTap_(std::move(onTap)) {
  // The object name carries the tooth number, for example "toothTile14".
  setObjectName(QStringLiteral("toothTile%1").arg(tooth.toothNumber()));
  setAttribute(Qt::WA_Hover);
  setCursor(Qt::PointingHandCursor);
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  // Starting at the final value means a tile built already selected does not animate in.
  selection_ = isSelected ? 1 : 0;
  frame_ = new QVariantAnimation(this);
  frame_->setDuration(kFrameMs);
  connect(frame_, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
    selection_ = v.toReal();
    update();
  });
  // A theme change drops the cached tile so the next paint uses the new colours.
  ui::bindTheme(this, [this](const ui::ThemeData&) {
    tileLook_.reset();
    update();
  });
}

void ToothRenderWidget::setTooth(const ToothRecord& tooth, bool isSelected) {
  const bool selectionChanged = isSelected != isSelected_;
  // Only the fields the tile shows trigger a repaint. Other changes to the record are stored
  // without one.
  const bool changed = selectionChanged || tooth.condition() != tooth_.condition() ||
                       tooth.surfaces() != tooth_.surfaces() || tooth.toothNumber() != tooth_.toothNumber();
  tooth_ = tooth;
  isSelected_ = isSelected;
  if (selectionChanged) {
    frame_->stop();
    // The animation starts from the current selection_, so reversing a selection mid-animation
    // continues from where it was.
    frame_->setStartValue(selection_);
    frame_->setEndValue(isSelected ? 1.0 : 0.0);
    frame_->start();
  }
  if (changed) update();
}

QSize ToothRenderWidget::sizeHint() const {
  // Both stackings use the same parts, so one height fits both: 4 + drawing + 4 + 20 + 4 + 18 + 4,
  // which is the drawing height plus 54.
  return {kDrawingWidth + 2 * kToothRenderPad, kToothRenderPad + kDrawingHeight + kToothRenderGap + kIndicatorH +
                                                   kToothRenderGap + kBadgeH + kToothRenderPad};
}

QRect ToothRenderWidget::drawingRect() const {
  const int x = (width() - kDrawingWidth) / 2;
  const int y =
      tooth_vocabulary::isUpper(tooth_.toothNumber()) ? kToothRenderPad : kToothRenderPad + kBadgeH + kToothRenderGap;
  return {x, y, kDrawingWidth, kDrawingHeight};
}

QRect ToothRenderWidget::surfaceIndicatorRect() const {
  const int x = (width() - kIndicatorW) / 2;
  // Below the drawing in both rows.
  const int y = tooth_vocabulary::isUpper(tooth_.toothNumber())
                    ? kToothRenderPad + kDrawingHeight + kToothRenderGap
                    : kToothRenderPad + kBadgeH + kToothRenderGap + kDrawingHeight + kToothRenderGap;
  return {x, y, kIndicatorW, kIndicatorH};
}

QRect ToothRenderWidget::badgeRect() const {
  const int x = (width() - kBadgeW) / 2;
  const int y = tooth_vocabulary::isUpper(tooth_.toothNumber())
                    ? kToothRenderPad + kDrawingHeight + kToothRenderGap + kIndicatorH + kToothRenderGap
                    : kToothRenderPad;
  return {x, y, kBadgeW, kBadgeH};
}

ToothRenderWidget::Look ToothRenderWidget::lookNow() const {
  // Holds everything the picture depends on. Selection and pixel ratio are kept as hundredths, so
  // animation frames repaint only when the rounded value changes; 0.504 and 0.497 both count as
  // 50.
  return {tooth_.toothNumber(),
          tooth_.condition(),
          !tooth_.surfaces().isEmpty(),
          tooth_.surfaces().contains(QStringLiteral("O")),
          isSelected_,
          qRound(selection_ * 100),
          hovered_,
          ui::Theme::current().isDark(),
          size(),
          qRound(devicePixelRatioF() * 100)};
}

void ToothRenderWidget::paintEvent(QPaintEvent*) {
  // A repaint of the rows (a scroll, a neighbour's change) only copies the
  // picture; it is painted afresh when something it shows has changed.
  const Look look = lookNow();
  if (!tileLook_ || !(*tileLook_ == look)) {
    const qreal dpr = devicePixelRatioF();
    // The pixmap is sized in device pixels and given the ratio, so painting into it can use
    // logical coordinates.
    tile_ = QPixmap(size() * dpr);
    tile_.setDevicePixelRatio(dpr);
    tile_.fill(Qt::transparent);
    QPainter p(&tile_);
    p.setRenderHint(QPainter::Antialiasing);
    paintFrame(p);
    _buildToothGraphic(p);
    _buildOcclusalSurfaceGrid(p);
    _buildToothNumberBadge(p);
    tileLook_ = look;
  }
  QPainter p(this);
  p.drawPixmap(0, 0, tile_);
}

void ToothRenderWidget::paintFrame(QPainter& p) const {
  const ui::ThemeData& theme = ui::Theme::current();
  const bool dark = theme.isDark();
  const QColor colour = conditionColor(tooth_.condition());
  const QColor plainFill = dark ? QColor(0xFF0F172A) : QColor(Qt::white);
  const QColor plainBorder = dark ? QColor(0xFF1E293B) : QColor(0xFFE2E8F0);
  // The selected fill is a tint laid over the plain one.
  const QColor selectedTint = ui::withAlpha(colour, dark ? 0.25 : 0.15);
  const QColor selectedBorder = dark ? kAmber : colour;
  const qreal t = selection_;
  const qreal borderWidth = 1 + t;
  // The panel is inset 1.5 on three sides and 3.5 at the bottom, leaving room for the glow, which
  // is shifted down by 2.
  const QRectF panel = QRectF(rect()).adjusted(1.5, 1.5, -1.5, -3.5);

  if (t > 0) {
    // Amber glow, 2 below the tile, about 10 of blur.
    p.setPen(Qt::NoPen);
    // Five translucent rounded rects, each 0.4 larger than the next, overlap toward the middle.
    // Their alpha scales with t, so the glow fades in and out with the selection.
    for (int i = 5; i >= 1; --i) {
      p.setBrush(ui::withAlpha(kAmber, 0.3 * t * 0.22));
      p.drawRoundedRect(panel.translated(0, 2).adjusted(-i * 0.4, -i * 0.4, i * 0.4, i * 0.4), kRadius + i * 0.4,
                        kRadius + i * 0.4);
    }
  }
  p.setPen(Qt::NoPen);
  p.setBrush(plainFill);
  p.drawRoundedRect(panel, kRadius, kRadius);
  if (t > 0) {
    p.setBrush(ui::withAlpha(selectedTint, t));
    p.drawRoundedRect(panel, kRadius, kRadius);
  }
  if (hovered_) {
    p.setBrush(ui::withAlpha(colour, 0.10));
    p.drawRoundedRect(panel, kRadius, kRadius);
  }
  // The border's colour and width follow t. At t = 0.5 the width is 1.5 and the colour lies
  // halfway between the plain and selected borders.
  p.setPen(QPen(mixToothRender(plainBorder, selectedBorder, t), borderWidth));
  p.setBrush(Qt::NoBrush);
  p.drawRoundedRect(panel, kRadius, kRadius);
}

void ToothRenderWidget::_buildToothGraphic(QPainter& p) {
  const QRect box = drawingRect();
  // A missing tooth gets an outlined box with "M" instead of the drawing, and the drawing cache is
  // left as it was.
  if (tooth_.condition() == ToothCondition::missing) {
    p.setPen(QPen(QColor(0xFFEF5350), 1.5));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(box).adjusted(0.75, 0.75, -0.75, -0.75), 6, 6);
    p.setPen(ui::Theme::current().colorScheme.tintText(QColor::fromRgba(kMissingMark)));
    p.setFont(ui::fontFor({16, QFont::Bold}));
    p.drawText(box, Qt::AlignCenter, QStringLiteral("M"));
    return;
  }
  const AnatomicalToothPainter next(tooth_, ui::Theme::current().isDark(), isSelected_);
  const qreal dpr = devicePixelRatioF();
  // The drawing is rebuilt when the painter asks for it, when the tooth number changes or when the
  // pixel ratio differs. Otherwise the cached pixmap is reused.
  if (!painted_ || next.shouldRepaint(*painted_) || painted_->tooth().toothNumber() != tooth_.toothNumber() ||
      drawing_.devicePixelRatio() != dpr) {
    drawing_ = QPixmap(QSize(kDrawingWidth, kDrawingHeight) * dpr);
    drawing_.setDevicePixelRatio(dpr);
    drawing_.fill(Qt::transparent);
    QPainter picture(&drawing_);
    next.paint(&picture, QSizeF(kDrawingWidth, kDrawingHeight));
    painted_ = next;
    // drawingsMade_ counts the rebuilds.
    ++drawingsMade_;
  }
  p.drawPixmap(box.topLeft(), drawing_);
}

void ToothRenderWidget::_buildOcclusalSurfaceGrid(QPainter& p) const {
  const QRectF box = surfaceIndicatorRect();
  const QColor colour = conditionColor(tooth_.condition());
  const bool any = !tooth_.surfaces().isEmpty();
  // The indicator's outline takes the condition colour as soon as any surface is set.
  p.setPen(QPen(any ? colour : QColor(0xFFC4A875), 0.8));
  p.setBrush(QColor(0xFFFFFDF9));
  p.drawRoundedRect(box.adjusted(0.4, 0.4, -0.4, -0.4), 4, 4);
  p.setPen(Qt::NoPen);
  // The centre dot is filled with the condition colour only when "O" is among the surfaces.
  p.setBrush(tooth_.surfaces().contains(QStringLiteral("O")) ? colour : QColor(0xFFF1E5CA));
  p.drawEllipse(box.center(), 5, 5);
}

void ToothRenderWidget::_buildToothNumberBadge(QPainter& p) const {
  const ui::ThemeData& theme = ui::Theme::current();
  const QRectF box = badgeRect();
  p.setPen(Qt::NoPen);
  // A selected tooth's badge is amber with black text.
  p.setBrush(isSelected_ ? kAmber : ui::withAlpha(theme.colorScheme.surfaceContainerHighest, 0.5));
  p.drawRoundedRect(box, 6, 6);
  p.setPen(isSelected_ ? QColor(Qt::black) : theme.colorScheme.onSurface);
  p.setFont(ui::fontFor({10, QFont::Bold}));
  p.drawText(box, Qt::AlignCenter, QString::number(tooth_.toothNumber()));
}

void ToothRenderWidget::enterEvent(QEnterEvent* event) {
  hovered_ = true;
  update();
  QWidget::enterEvent(event);
}

void ToothRenderWidget::leaveEvent(QEvent* event) {
  hovered_ = false;
  // Leaving clears pressed_, so a release after the pointer comes back in does not count as a tap.
  pressed_ = false;
  update();
  QWidget::leaveEvent(event);
}

void ToothRenderWidget::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) pressed_ = true;
  event->accept();
}

void ToothRenderWidget::mouseReleaseEvent(QMouseEvent* event) {
  // A tap needs a left press on this tile and a release inside its rect.
  const bool tap = pressed_ && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
  pressed_ = false;
  event->accept();
  // onTap_ runs last, after the press state has been reset.
  if (tap && onTap_) onTap_();
}

void ToothRenderWidget::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  // Palette and style changes can alter colours the cached tile used, so it is painted afresh.
  if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange) {
    tileLook_.reset();
    update();
  }
}
