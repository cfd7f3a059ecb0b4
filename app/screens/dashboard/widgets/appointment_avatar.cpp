/*
 * Paints a filled circle of diameter twice the radius with the patient's initial centred in white,
 * at a font size of 0.8 times the radius, so 12.8 for a radius of 16. setPatient repaints only
 * when the letter or the colour actually changes.
 */
#include "screens/dashboard/widgets/appointment_avatar.h"

#include <QPainter>

#include "ui/text_style.h"
#include "ui/theme.h"

AppointmentAvatar::AppointmentAvatar(int radius, QWidget* parent) : QWidget(parent), radius_(radius) {
  setFixedSize(2 * radius, 2 * radius);
}

void AppointmentAvatar::setPatient(const QString& letter, const QColor& color) {
  if (letter == letter_ && color == color_) return;
  letter_ = letter;
  color_ = color;
  update();
}

void AppointmentAvatar::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  // The name's colour in the shade of it that the white letter reads on.
  p.setBrush(ui::Theme::current().colorScheme.whiteTextFill(color_));
  p.drawEllipse(rect());
  p.setPen(Qt::white);
  p.setFont(ui::fontFor({radius_ * 0.8, QFont::Bold}));
  p.drawText(rect(), Qt::AlignCenter, letter_);
}
