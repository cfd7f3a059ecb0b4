/*
 * Paints the grid's header row from the days and today's date that setDays stores. paintCorner
 * draws the fixed roster title with its hint, and paintDay draws one day's header. Both pick their
 * compact or full sizes from the box they are given, not from a stored flag. Both draw text
 * through the shared painter, so fonts, cuts and widths are kept between repaints. paintDay
 * indexes days_ directly, so day must lie below days().size().
 */
#include "screens/appointments/widgets/schedule_header_band.h"

#include "core/schedule/schedule_rules.h"
#include "ui/theme.h"

void ScheduleHeaderBand::setDays(std::vector<QDate> days, QDate today) {
  days_ = std::move(days);
  today_ = today;
}

void ScheduleHeaderBand::paintCorner(QPainter& p, const QRect& r) const {
  const ui::ThemeData& theme = ui::Theme::current();
  const ui::ColorScheme& c = theme.colorScheme;
  p.fillRect(r, c.surfaceContainerLow);
  // The desktop doctor column of 260 gets the full form, and the compact column of 125 gets the
  // compact form.
  const bool compact = r.width() < 200;
  const int pad = compact ? 12 : 24;
  const QFont& title = painter_.fontOf({compact ? 10.0 : 12.0, QFont::ExtraBold, 1.2});
  const QFont& sub = painter_.fontOf({compact ? 10.0 : 12.0, QFont::Medium});
  const qreal lineH = compact ? 16 : 20;
  // Two lines with 2 pixels between them, centred on the box. The first starts one line height
  // plus 1 above the centre.
  const qreal top = r.center().y() - lineH - 1;
  painter_.drawLine(p, QStringLiteral("DOCTOR ROSTER"), QRectF(pad, top, r.width() - 2 * pad, lineH), title,
                    c.primaryText);
  painter_.drawLine(p, compact ? QStringLiteral("Select slot") : QStringLiteral("Select slot to view details"),
                    QRectF(pad, top + lineH + 2, r.width() - 2 * pad, lineH), sub, c.mutedText);
}

void ScheduleHeaderBand::paintDay(QPainter& p, int day, const QRect& r) const {
  const ui::ThemeData& theme = ui::Theme::current();
  const ui::ColorScheme& c = theme.colorScheme;
  // Not range-checked: the caller passes a valid day.
  const QDate date = days_[size_t(day)];
  const bool today = date == today_;
  // The compact header of 54 falls below 65 and the desktop header of 90 does not.
  const bool compact = r.height() < 65;
  // Today gets a sky tint with a 3-pixel sky bar along the bottom, and other days get a 1-pixel
  // line. Every day has a 1-pixel divider at its right edge.
  if (today) {
    p.fillRect(r, ui::withAlpha(c.sky, theme.isDark() ? 0.16 : 0.08));
    p.fillRect(QRect(r.left(), r.bottom() - 2, r.width(), 3), c.sky);
  } else {
    p.fillRect(QRect(r.left(), r.bottom(), r.width(), 1), ui::withAlpha(c.outlineVariant, 0.8));
  }
  p.fillRect(QRect(r.right(), r.top(), 1, r.height()), ui::withAlpha(c.outlineVariant, 0.6));

  const QFont& weekday = painter_.fontOf({compact ? 11.0 : 13.0, QFont::ExtraBold, 1.0});
  const QFont& number = painter_.fontOf({compact ? 14.0 : 20.0, QFont::Bold});
  const QFont& month = painter_.fontOf({compact ? 11.0 : 14.0, QFont::Medium});
  const QFont& pill = painter_.fontOf({compact ? 8.0 : 9.0, QFont::ExtraBold, 0.8});
  const qreal pillH = compact ? 13 : 18;
  const qreal weekdayH = compact ? 14 : 18;
  const qreal numberH = compact ? 18 : 26;
  const qreal gap = compact ? 1 : 4;
  // The stack's height, with the pill counted only for today, centred in the box. For example,
  // desktop today is 18+4+18+4+26 = 70, which starts 10 down in a 90 header.
  const qreal total = (today ? pillH + gap : 0) + weekdayH + gap + numberH;
  qreal y = r.top() + (r.height() - total) / 2;
  // Today's texts in the sky's text shade, readable on its tint.
  const QColor strong = today ? c.skyText : c.onSurface;
  if (today) {
    const QString text = QStringLiteral("TODAY");
    // The pill is as wide as its text plus 14 pixels (10 when compact), centred on the header.
    const qreal w = painter_.textWidth(text, pill) + (compact ? 10 : 14);
    const QRectF box(r.center().x() - w / 2, y, w, pillH);
    p.setPen(Qt::NoPen);
    p.setBrush(c.skyBadge);
    // A radius of half the height gives the pill round ends.
    p.drawRoundedRect(box, pillH / 2, pillH / 2);
    painter_.drawLine(p, text, box, pill, c.onSkyBadge, Qt::AlignCenter);
    y += pillH + gap;
  }
  painter_.drawLine(p, schedule_rules::weekdayText(date), QRectF(r.left() + 4, y, r.width() - 8, weekdayH), weekday,
                    today ? c.skyText : c.mutedText, Qt::AlignCenter);
  y += weekdayH + gap;
  // "14 Dec": the month lighter, the pair centred.
  const QString dayText = QString::number(date.day()) + QLatin1Char(' ');
  const QString monthText = schedule_rules::monthText(date);
  const qreal w1 = painter_.textWidth(dayText, number), w2 = painter_.textWidth(monthText, month);
  // The pair as a whole is centred, not each part.
  const qreal x = r.center().x() - (w1 + w2) / 2;
  // Each box is one pixel wider than its measured text, so the text is not cut.
  painter_.drawLine(p, dayText, QRectF(x, y, w1 + 1, numberH), number, strong);
  // The month sits one pixel lower than the number.
  painter_.drawLine(p, monthText, QRectF(x + w1, y + 1, w2 + 1, numberH), month, c.mutedText);
}
