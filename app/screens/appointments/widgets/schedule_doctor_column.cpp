/*
 * Paints the header cell of each doctor row, using the shared grid painter for fonts, measuring
 * and text. setRows stores the rows and builds initials_ in the same order, and paintRow indexes
 * both by row, so row must be in range. A cell narrower than 200 uses the compact layout, where
 * nameLines may split the name over two lines. In either layout the name lines, a gap and the
 * specialty chip are centred on the row as one block.
 */
#include "screens/appointments/widgets/schedule_doctor_column.h"

#include "ui/theme.h"

void ScheduleDoctorColumn::setRows(std::vector<ScheduleDoctor> rows) {
  rows_ = std::move(rows);
  initials_.clear();
  // Built in the rows' order so paintRow can index initials_ by row.
  for (const auto& row : rows_) initials_.push_back(schedule_rules::initialOf(row.name));
}

QStringList ScheduleDoctorColumn::nameLines(const QString& name, const QFont& font, qreal width) const {
  // A name that fits stays exactly as given, including any runs of spaces.
  if (painter_.textWidth(name, font) <= width) return {name};
  const QStringList words = name.split(u' ', Qt::SkipEmptyParts);
  QString first;
  qsizetype used = 0;
  for (; used < words.size(); ++used) {
    const QString longer = first.isEmpty() ? words[used] : first + u' ' + words[used];
    // The first word is always taken, even when it alone is too wide, so the first line never
    // starts empty.
    if (!first.isEmpty() && painter_.textWidth(longer, font) > width) break;
    first = longer;
  }
  // Every word fitted on the first line, which is then rebuilt with single spaces.
  if (used >= words.size()) return {first};
  // The rest is not measured again and may be wider than width; for "Anna Maria Lopez" where only
  // "Anna Maria" fits, the result is {"Anna Maria", "Lopez"}.
  return {first, words.mid(used).join(u' ')};
}

void ScheduleDoctorColumn::paintRow(QPainter& p, int row, const QRect& r) const {
  const ui::ThemeData& theme = ui::Theme::current();
  const ui::ColorScheme& c = theme.colorScheme;
  const ScheduleDoctor& doctor = rows_[size_t(row)];
  const bool compact = r.width() < 200;
  // One-pixel separator along the row's bottom edge.
  p.fillRect(QRect(r.left(), r.bottom(), r.width(), 1), ui::withAlpha(c.outlineVariant, 0.6));
  const qreal pad = compact ? 10 : 20;
  const qreal avatar = compact ? 30 : 48;
  const QRectF circle(r.left() + pad, r.center().y() - avatar / 2, avatar, avatar);
  p.setPen(Qt::NoPen);
  p.setBrush(ui::withAlpha(c.primary, theme.isDark() ? 0.25 : 0.12));
  schedule_paint::inBands(p, circle, schedule_paint::kShapeRows, [&] { p.drawEllipse(circle); });
  painter_.drawLine(p, initials_[size_t(row)], circle, painter_.fontOf({compact ? 13.0 : 19.0, QFont::Bold}),
                    c.primaryText, Qt::AlignCenter);

  const qreal textX = circle.right() + (compact ? 8 : 14);
  const qreal textW = r.right() - pad / 2 - textX;
  const QFont& nameFont = painter_.fontOf({compact ? 11.0 : 15.0, QFont::Bold});
  // The compact column is too narrow for most names on one line: a name
  // that does not fit breaks between words onto a second line, so two
  // doctors of one first name stay apart.
  const QStringList lines = compact ? nameLines(doctor.name, nameFont, textW) : QStringList{doctor.name};
  const qreal lineH = compact ? 14 : 22;
  const qreal nameH = lineH * qreal(lines.size());
  const qreal chipH = compact ? 16 : 22;
  const qreal gap = compact ? 4 : 6;
  // Centres the whole block; compact with two lines is 28 + 4 + 16 = 48 high, so top sits 24 above
  // the row centre.
  const qreal top = r.center().y() - (nameH + gap + chipH) / 2;
  for (qsizetype i = 0; i < lines.size(); ++i) {
    painter_.drawLine(p, lines[i], QRectF(textX, top + lineH * qreal(i), textW, lineH), nameFont, c.onSurface);
  }
  const QFont& chipFont = painter_.fontOf({compact ? 8.0 : 10.0, QFont::Bold, 0.5});
  const qreal chipPad = compact ? 6 : 8;
  const QString specialty = doctor.specialty.toUpper();
  // The chip hugs its text but never grows past the text column.
  const qreal chipW = std::min(textW, painter_.textWidth(specialty, chipFont) + 2 * chipPad);
  const QRectF chip(textX, top + nameH + gap, chipW, chipH);
  p.setPen(Qt::NoPen);
  p.setBrush(ui::withAlpha(c.primary, theme.isDark() ? 0.2 : 0.08));
  p.drawRoundedRect(chip, 6, 6);
  painter_.drawLine(p, specialty, chip.adjusted(chipPad, 0, -chipPad, 0), chipFont, c.primaryText);
}
