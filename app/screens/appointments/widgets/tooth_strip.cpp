/*
 * Draws a fixed-size row of tooth cells and lights those that the booking's tooth text names,
 * using the shared appointment_details::isToothLit rule, so the strip always agrees with that
 * rule. The constructor fixes the widget's size from sizeHint, and cellRect places each cell along
 * that width. paintEvent walks every tooth and draws lit ones with an amber border, a tint, the
 * number in the upper half and a check mark in the lower half. firstNamedTooth follows the order
 * of the numbers in the text before falling back to tooth order.
 */
#include "screens/appointments/widgets/tooth_strip.h"

#include <QPainter>
#include <QRegularExpression>

#include "core/schedule/appointment_details_rules.h"
#include "ui/material_icons.h"
#include "ui/text_style.h"
#include "ui/theme.h"
#include "ui/theme_binding.h"

ToothStrip::ToothStrip(const QString& toothNumber, QWidget* parent) : QWidget(parent), toothNumber_(toothNumber) {
  setObjectName("toothStrip");
  // Fixed to the hint so cells never stretch; the width is kTeeth cells plus one gap fewer than
  // that.
  setFixedSize(sizeHint());
  // Colours are read from the current theme at paint time, so a theme change only needs a repaint.
  connect(&ui::Theme::instance(), &ui::Theme::changed, this, qOverload<>(&QWidget::update));
}

bool ToothStrip::isLit(int tooth) const { return appointment_details::isToothLit(toothNumber_, tooth); }

int ToothStrip::firstNamedTooth() const {
  // Static, so the pattern is compiled once and shared by every strip.
  static const QRegularExpression number(QStringLiteral("\\d+"));
  // Each run of digits is tried in text order; a run counts only if it lies between 1 and kTeeth
  // and is lit, so a number above kTeeth is skipped in favour of the next one.
  for (QRegularExpressionMatchIterator it = number.globalMatch(toothNumber_); it.hasNext();) {
    const int n = it.next().captured().toInt();
    if (n >= 1 && n <= appointment_details::kTeeth && isLit(n)) return n;
  }
  // Lit by a digit inside a longer number only ("123" lights #1, #2, #3, #12, #23).
  for (int n = 1; n <= appointment_details::kTeeth; ++n) {
    if (isLit(n)) return n;
  }
  return 0;
}

// Tooth n starts after n - 1 steps of cell width plus gap: tooth 3 starts at x = 2 * (44 + 6) =
// 100.
QRect ToothStrip::cellRect(int tooth) const { return {(tooth - 1) * (kCellWidth + kGap), 0, kCellWidth, kCellHeight}; }

QSize ToothStrip::sizeHint() const {
  return {appointment_details::kTeeth * kCellWidth + (appointment_details::kTeeth - 1) * kGap, kCellHeight};
}

void ToothStrip::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const ui::ThemeData& theme = ui::Theme::current();
  const QFont label = ui::fontFor({11, QFont::Bold});
  const QFont check = ui::MaterialIcons::font(14);
  for (int n = 1; n <= appointment_details::kTeeth; ++n) {
    // Inset by one pixel so the 2-pixel pen of a lit cell stays inside its rectangle.
    const QRectF cell = QRectF(cellRect(n)).adjusted(1, 1, -1, -1);
    const bool lit = isLit(n);
    p.setPen(QPen(lit ? kAmber : theme.colorScheme.outlineVariant, lit ? 2.0 : 1.0));
    p.setBrush(lit ? ui::withAlpha(kAmber, 0.18) : theme.colorScheme.surfaceContainerLow);
    p.drawRoundedRect(cell, 8, 8);
    p.setPen(lit ? theme.colorScheme.tintText(kAmber) : theme.colorScheme.onSurfaceVariant);
    p.setFont(label);
    if (lit) {
      p.drawText(cell.adjusted(0, 4, 0, -cell.height() / 2), Qt::AlignCenter, u"#"_qs + QString::number(n));
      p.setFont(check);
      p.setPen(kAmber);
      p.drawText(cell.adjusted(0, cell.height() / 2 - 2, 0, -4), Qt::AlignCenter, ui::MaterialIcons::glyph(u"check"));
    } else {
      p.drawText(cell, Qt::AlignCenter, u"#"_qs + QString::number(n));
    }
  }
}
