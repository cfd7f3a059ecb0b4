/*
 * Draws the two-pill switch and turns presses into pillPressed signals; a press never changes the
 * index by itself, so the raised pill moves only when setIndex is called. pillWidth measures each
 * label in the bold font, and sizeHint, pillRect, hit-testing and painting all build on it, so
 * they agree on where each pill is. setIndex animates slide_ from the current raised position to
 * the new index, and paintEvent reads that value to place the raised rectangle between the two
 * pills. Animation ticks and theme changes only repaint.
 */
#include "screens/appointments/widgets/appointments_view_switch.h"

#include <QMouseEvent>
#include <QPainter>

#include "ui/material_icons.h"
#include "ui/text_style.h"
#include "ui/theme_binding.h"

namespace {

constexpr int kPad = 5;
constexpr int kPillHeight = 40;
constexpr int kIcon = 18;
const char* const kTexts[2] = {"Schedule Grid", "All Bookings"};
const char* const kIcons[2] = {"grid_view", "view_list"};

// Bold marks the chosen pill; widths are always measured in bold, so a pill keeps its size whether
// or not it is chosen.
QFont pillFont(bool bold) { return ui::fontFor({14, bold ? QFont::Bold : QFont::Medium}); }

}  // namespace

AppointmentsViewSwitch::AppointmentsViewSwitch(QWidget* parent) : QWidget(parent) {
  setObjectName("viewSwitch");
  setMouseTracking(true);
  slide_.setDuration(200);
  slide_.setEasingCurve(QEasingCurve::OutCubic);
  slide_.setStartValue(0.0);
  slide_.setEndValue(0.0);
  connect(&slide_, &QVariantAnimation::valueChanged, this, [this] { update(); });
  ui::bindTheme(this, [this](const ui::ThemeData&) { update(); });
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

int AppointmentsViewSwitch::pillWidth(int index) const {
  // Left inset 18, the icon, an 8-pixel gap, the label's advance and a 20-pixel right inset; a
  // label 100 wide gives 18 + 18 + 8 + 100 + 20 = 164.
  return 18 + kIcon + 8 + QFontMetrics(pillFont(true)).horizontalAdvance(QString::fromLatin1(kTexts[index])) + 20;
}

QSize AppointmentsViewSwitch::sizeHint() const {
  // Both pills, the 4-pixel gap between them, and kPad on every side.
  return {kPad * 2 + pillWidth(0) + pillWidth(1) + 4, kPad * 2 + kPillHeight};
}

QRect AppointmentsViewSwitch::pillRect(int index) const {
  // The second pill starts after the first plus the same 4-pixel gap that sizeHint counts.
  const int x = index == 0 ? kPad : kPad + pillWidth(0) + 4;
  return {x, kPad, pillWidth(index), kPillHeight};
}

void AppointmentsViewSwitch::setIndex(int index) {
  if (index == index_) return;
  // Starting from the running animation's current value keeps the raise from jumping back when the
  // index changes mid-slide.
  const qreal from = slide_.state() == QAbstractAnimation::Running ? slide_.currentValue().toReal() : qreal(index_);
  index_ = index;
  slide_.stop();
  slide_.setStartValue(from);
  slide_.setEndValue(qreal(index));
  slide_.start();
  update();
}

void AppointmentsViewSwitch::mouseMoveEvent(QMouseEvent* event) {
  const QPoint pos = event->position().toPoint();
  setCursor(pillRect(0).contains(pos) || pillRect(1).contains(pos) ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

void AppointmentsViewSwitch::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  const QPoint pos = event->position().toPoint();
  // Each pill whose rect holds the point emits; the pills are 4 pixels apart, so at most one
  // fires, and pressing the already chosen pill still emits.
  for (int i = 0; i < 2; ++i) {
    if (pillRect(i).contains(pos)) emit pillPressed(i);
  }
}

void AppointmentsViewSwitch::paintEvent(QPaintEvent*) {
  const ui::ThemeData& theme = ui::Theme::current();
  const ui::ColorScheme& c = theme.colorScheme;
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const QRectF frame = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
  p.setPen(QPen(ui::withAlpha(c.outlineVariant, 0.7), 1));
  p.setBrush(theme.isDark() ? c.surfaceContainerHigh : c.surfaceContainer);
  p.drawRoundedRect(frame, 16, 16);

  // t runs from 0 at pill 0 to 1 at pill 1; once the animation has stopped, index_ itself is used.
  const qreal t = slide_.state() == QAbstractAnimation::Running ? slide_.currentValue().toReal() : qreal(index_);
  const QRectF a = pillRect(0), b = pillRect(1);
  // Left edge and width are both interpolated because the pills differ in width; at t = 0.5 the
  // raise sits halfway between the two left edges with the mean of the two widths.
  const QRectF raised(a.left() + (b.left() - a.left()) * t, a.top(), a.width() + (b.width() - a.width()) * t,
                      a.height());
  const QColor raisedFill = theme.isDark() ? c.primary : QColor(Qt::white);
  // Three faint rings, each shifted 1 pixel down and widest first, build a soft shadow under the
  // raise.
  for (int i = 3; i >= 1; --i) {
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 6));
    p.drawRoundedRect(raised.adjusted(-i / 2.0, -i / 2.0 + 1, i / 2.0, i / 2.0 + 1), 12, 12);
  }
  p.setBrush(raisedFill);
  p.drawRoundedRect(raised, 12, 12);

  for (int i = 0; i < 2; ++i) {
    // Colour and boldness switch to the new index at once rather than following the sliding raise.
    const bool chosen = i == index_;
    const QRect pill = pillRect(i);
    const QColor fg = chosen ? (theme.isDark() ? c.onPrimaryText : c.primaryText) : c.mutedText;
    p.setFont(ui::MaterialIcons::font(kIcon));
    p.setPen(fg);
    p.drawText(QRectF(pill.left() + 18, pill.center().y() - kIcon / 2.0 + 0.5, kIcon, kIcon), Qt::AlignCenter,
               ui::MaterialIcons::glyph(QString::fromLatin1(kIcons[i])));
    p.setFont(pillFont(chosen));
    p.drawText(QRectF(pill.left() + 18 + kIcon + 8, pill.top(), pill.width() - 18 - kIcon - 8, pill.height()),
               Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, QString::fromLatin1(kTexts[i]));
  }
}
