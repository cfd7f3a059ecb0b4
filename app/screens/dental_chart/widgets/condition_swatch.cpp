/*
 * Paints a borderless, antialiased rounded shape of one colour at a fixed square size.
 */
#include "screens/dental_chart/widgets/condition_swatch.h"

#include <QPainter>

ConditionSwatch::ConditionSwatch(const QColor& colour, int size, qreal radius, QWidget* parent)
    : QWidget(parent), colour_(colour), radius_(radius) {
  setFixedSize(size, size);
}

void ConditionSwatch::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  p.setBrush(colour_);
  // A negative radius becomes half the side, so a 10-wide swatch gets radius 5 and draws as a
  // circle.
  p.drawRoundedRect(rect(), radius_ < 0 ? width() / 2.0 : radius_, radius_ < 0 ? height() / 2.0 : radius_);
}
