/*
 * Shows 32 thumbnails on one painted strip inside a sideways-scrolling area. setChart copies each
 * tooth's condition. setCurrentIndex cross-fades the highlight from the previous thumbnail to the
 * new one over 200 ms. scrollToIndex animates the scroll bar over 250 ms with an ease-in-out
 * curve. The strip hands its paint events to paintStrip and turns left-button releases over a
 * thumbnail into the onTap callback, reaching the ribbon's private state through friendship.
 */
#include "screens/dental_chart/widgets/thumbnail_ribbon.h"

#include <QEasingCurve>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QVariantAnimation>

#include "screens/dental_chart/widgets/tooth_vocabulary.h"
#include "ui/text_style.h"
#include "ui/theme.h"
#include "ui/theme_binding.h"

// The painted row inside the ribbon.
class RibbonStrip : public QWidget {
 public:
  explicit RibbonStrip(ThumbnailRibbon* ribbon) : QWidget(), ribbon_(ribbon) {
    // The strip is 32 × 54 = 1728 wide and 90 − 10 = 80 high, giving each thumbnail one step side
    // by side.
    setFixedSize(32 * ThumbnailRibbon::kStep, ThumbnailRibbon::kHeight - 10);
    setCursor(Qt::PointingHandCursor);
  }

 protected:
  void paintEvent(QPaintEvent* event) override {
    QPainter p(this);
    ribbon_->paintStrip(p, event->rect());
  }
  void mouseReleaseEvent(QMouseEvent* event) override {
    if (event->button() != Qt::LeftButton) return;
    const int x = int(event->position().x());
    // Integer division picks the step under the pointer, and the rect test rejects the 3-pixel
    // gaps. For example, x = 55 gives index 1, but thumbnail 1 starts at x = 57, so nothing is
    // tapped.
    const int index = x / ThumbnailRibbon::kStep;
    if (index >= 0 && index < 32 && ribbon_->thumbnailRect(index).contains(event->position().toPoint())) {
      if (ribbon_->onTap_) ribbon_->onTap_(index);
    }
  }

 private:
  ThumbnailRibbon* ribbon_;
};

namespace {

QEasingCurve easeInOut() {
  QEasingCurve curve(QEasingCurve::BezierSpline);
  // This is a cubic Bézier from (0, 0) to (1, 1) with control points (0.42, 0) and (0.58, 1), so
  // the motion is slow at both ends.
  curve.addCubicBezierSegment(QPointF(0.42, 0), QPointF(0.58, 1), QPointF(1, 1));
  return curve;
}

}  // namespace

ThumbnailRibbon::ThumbnailRibbon(std::function<void(int)> onTap, QWidget* parent)
    : ui::ScrollArea(nullptr, parent), onTap_(std::move(onTap)), conditions_(32, ToothCondition::healthy) {
  setObjectName("thumbnailRibbon");
  setFixedHeight(kHeight);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  setWidgetResizable(false);
  viewport()->setAutoFillBackground(false);
  setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  setWidget(new RibbonStrip(this));
  widget()->setAutoFillBackground(false);

  select_ = new QVariantAnimation(this);
  select_->setDuration(kSelectMs);
  select_->setStartValue(0.0);
  select_->setEndValue(1.0);
  // Each step stores the blend and repaints the strip, which reads blend_ in paintStrip.
  connect(select_, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
    blend_ = v.toReal();
    widget()->update();
  });
  scroll_ = new QVariantAnimation(this);
  scroll_->setDuration(kScrollMs);
  scroll_->setEasingCurve(easeInOut());
  connect(scroll_, &QVariantAnimation::valueChanged, this,
          [this](const QVariant& v) { horizontalScrollBar()->setValue(v.toInt()); });
  // The strip reads theme colours at paint time, so a theme change only needs a repaint.
  ui::bindTheme(this, [this](const ui::ThemeData&) { widget()->update(); });
}

void ThumbnailRibbon::setChart(const DentalChart& chart) {
  bool changed = false;
  for (int i = 0; i < 32; ++i) {
    // Tooth numbers run from 1 to 32, so thumbnail i shows tooth i + 1.
    const ToothCondition c = chart.getTooth(i + 1).condition();
    if (conditions_[std::size_t(i)] != c) {
      conditions_[std::size_t(i)] = c;
      changed = true;
    }
  }
  if (changed) widget()->update();
}

void ThumbnailRibbon::setCurrentIndex(int index) {
  if (index == current_) return;
  previous_ = current_;
  current_ = index;
  // Restarting from 0 fades the new thumbnail in and the old one out. A change mid-fade makes the
  // partly lit thumbnail jump to full and fade out, while the one before it loses its highlight at
  // once.
  select_->stop();
  blend_ = 0;
  select_->start();
}

int ThumbnailRibbon::targetOffset(int index) const {
  // Puts the thumbnail 150 px in from the left edge, clamped to the scroll range. Index 10 gives
  // 540 − 150 = 390; index 2 gives −42, which clamps to 0.
  return std::clamp(index * kStep - 150, 0, horizontalScrollBar()->maximum());
}

void ThumbnailRibbon::scrollToIndex(int index) {
  // A hidden ribbon neither animates nor moves its scroll bar.
  if (!isVisible()) return;
  scroll_->stop();
  scroll_->setStartValue(horizontalScrollBar()->value());
  scroll_->setEndValue(targetOffset(index));
  scroll_->start();
}

// Each thumbnail sits 3 px into its step and 6 px from the top, and is 80 − 12 = 68 high.
QRect ThumbnailRibbon::thumbnailRect(int index) const { return {index * kStep + 3, 6, kThumbWidth, kHeight - 10 - 12}; }

void ThumbnailRibbon::paintStrip(QPainter& p, const QRect& exposed) {
  p.setRenderHint(QPainter::Antialiasing);
  const ui::ThemeData& theme = ui::Theme::current();
  const QColor neutral = theme.colorScheme.outlineVariant;
  // Only thumbnails in the exposed rect are drawn; x from 500 to 800 gives thumbnails 9 to 14.
  const int first = std::max(0, exposed.left() / kStep);
  const int last = std::min(31, exposed.right() / kStep);
  const QFont font = ui::fontFor({12, QFont::Bold});
  for (int i = first; i <= last; ++i) {
    const QColor colour = QColor::fromRgba(tooth_vocabulary::colorArgb(conditions_[std::size_t(i)]));
    qreal level = 0;  // how selected it looks
    if (i == current_) level = blend_;
    // When previous_ equals current_, as at start, the current thumbnail keeps level blend_
    // instead of being overwritten with 1 − blend_.
    if (i == previous_ && previous_ != current_) level = 1 - blend_;
    const QRectF box = QRectF(thumbnailRect(i)).adjusted(1, 1, -1, -1);
    p.setPen(Qt::NoPen);
    p.setBrush(theme.colorScheme.surfaceContainerLow);
    p.drawRoundedRect(box, 10, 10);
    if (level > 0) {
      p.setBrush(ui::withAlpha(colour, 0.2 * level));
      p.drawRoundedRect(box, 10, 10);
    }
    QColor border = neutral;
    if (level > 0) {
      // The border blends from the neutral outline to the condition colour by level, while its
      // width grows from 1 to 2.
      border = QColor::fromRgbF(float(neutral.redF() + (colour.redF() - neutral.redF()) * level),
                                float(neutral.greenF() + (colour.greenF() - neutral.greenF()) * level),
                                float(neutral.blueF() + (colour.blueF() - neutral.blueF()) * level));
    }
    p.setPen(QPen(border, 1 + level));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(box, 10, 10);
    p.setFont(font);
    // The label switches to the tinted colour once the thumbnail is more than half selected.
    p.setPen(level > 0.5 ? theme.colorScheme.tintText(colour) : theme.colorScheme.onSurface);
    p.drawText(QRectF(box.left(), box.top() + 8, box.width(), 20), Qt::AlignCenter, "#" + QString::number(i + 1));
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawEllipse(QPointF(box.center().x(), box.top() + 44), 5, 5);
  }
}
