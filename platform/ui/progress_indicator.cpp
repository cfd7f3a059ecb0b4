/*
 * Draws a spinner arc that loops for as long as the widget lives. A looping animation moves phase_
 * from 0 to 1 every 1.4 s and asks for a repaint each step, and paintEvent turns phase_ into the
 * arc's start angle and length.
 */
#include "ui/progress_indicator.h"

#include <QPainter>
#include <QVariantAnimation>

#include "ui/theme.h"

namespace ui {

CircularProgressIndicator::CircularProgressIndicator(QWidget* parent, int diameter, qreal strokeWidth)
    : QWidget(parent), diameter_(diameter), strokeWidth_(strokeWidth) {
  setObjectName("circularProgressIndicator");
  setFixedSize(diameter, diameter);
  spin_ = new QVariantAnimation(this);
  spin_->setStartValue(0.0);
  spin_->setEndValue(1.0);
  spin_->setDuration(1400);
  spin_->setLoopCount(-1);
  connect(spin_, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
    phase_ = v.toReal();
    update();
  });
  spin_->start();
}

void CircularProgressIndicator::setColor(const QColor& color) {
  color_ = color;
  update();
}

QSize CircularProgressIndicator::sizeHint() const { return {diameter_, diameter_}; }

void CircularProgressIndicator::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  // An invalid colour, the default, means the theme's primary, read at each paint.
  const QColor color = color_.isValid() ? color_ : Theme::current().colorScheme.primary;
  QPen pen(color, strokeWidth_, Qt::SolidLine, Qt::RoundCap);
  p.setPen(pen);
  // Half the stroke plus a pixel keeps the round caps inside the widget; diameter 36 with stroke 4
  // gives a 30×30 box.
  const qreal inset = strokeWidth_ / 2 + 1;
  const QRectF box = QRectF(rect()).adjusted(inset, inset, -inset, -inset);
  // The arc grows and shrinks while it turns.
  const qreal sweep = 30 + 240 * (phase_ < 0.5 ? phase_ * 2 : (1 - phase_) * 2);
  const qreal start = -phase_ * 720;
  // QPainter takes sixteenths of a degree, and a negative sweep runs clockwise; phase 0.25 gives
  // start -180° and sweep 150°.
  p.drawArc(box, int(start * 16), int(-sweep * 16));
}

}  // namespace ui
