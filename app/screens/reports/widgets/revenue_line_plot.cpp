/*
 * Draws a line chart over a fixed y range of 0 to kMaxY. setPoints keeps the values shown now as
 * the start, with new points starting at 0. A QVariantAnimation then eases t from 0 to 1, and each
 * valueChanged blends shown_ between from_ and target_ and repaints. Painting, hover and the
 * bottom labels all work from shown_ through plotRect, xToPixel, yToPixel and pointAt, so they
 * follow the tween. hovered_ holds the index nearest the pointer by x, or -1 for none.
 * OffScreenPause holds the tween while the plot is hidden or its window is minimised.
 */
#include "screens/reports/widgets/revenue_line_plot.h"

#include <cmath>

#include <QEasingCurve>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVariantAnimation>

#include "ui/text_style.h"
#include "ui/theme.h"
#include "ui/theme_binding.h"
#include "widgets/on_screen.h"

namespace {

constexpr int kTopMargin = 10;
constexpr int kRightMargin = 12;
constexpr qreal kLineWidth = 4;

}  // namespace

RevenueLinePlot::RevenueLinePlot(QWidget* parent) : QWidget(parent) {
  setObjectName("revenueLinePlot");
  setFixedHeight(kHeight);
  // Mouse tracking makes moves without a pressed button reach mouseMoveEvent, so hover works.
  setMouseTracking(true);
  setAttribute(Qt::WA_Hover);
  tween_ = new QVariantAnimation(this);
  offScreen_ = new OffScreenPause(this, tween_);
  tween_->setDuration(kTweenMs);
  tween_->setStartValue(0.0);
  tween_->setEndValue(1.0);
  tween_->setEasingCurve(QEasingCurve::InOutCubic);
  connect(tween_, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
    const double t = v.toDouble();
    // from_, target_ and shown_ all have the same length after setPoints, so indexing here stays
    // in range.
    for (size_t i = 0; i < shown_.size(); ++i) shown_[i] = from_[i] + (target_[i] - from_[i]) * t;
    update();
  });
  ui::bindTheme(this, [this](const ui::ThemeData&) { update(); });
}

void RevenueLinePlot::setPoints(const QStringList& months, const std::vector<double>& values) {
  months_ = months;
  // New points rise from the zero line; dropped ones go at once.
  std::vector<double> start(values.size(), 0.0);
  // Example: 3 values shown and 5 new ones. The first 3 carry on from where they are drawn and the
  // last 2 start at 0; a shorter list simply drops the extra points.
  for (size_t i = 0; i < values.size() && i < shown_.size(); ++i) start[i] = shown_[i];
  from_ = start;
  shown_ = start;
  target_ = values;
  // A hovered index past the new count is cleared so the tooltip never reads outside shown_.
  if (hovered_ >= int(values.size())) hovered_ = -1;
  // Stopping first means start() always runs from t = 0; since from_ holds the values drawn now,
  // the line does not jump.
  tween_->stop();
  // Nothing to animate, which includes an empty list, so only a repaint is needed.
  if (from_ == target_) {
    update();
    return;
  }
  tween_->start();
  // Hidden or minimised: the tween waits until the plot can be seen.
  offScreen_->follow();
  update();
}

bool RevenueLinePlot::isTweening() const { return tween_->state() != QAbstractAnimation::Stopped; }

bool RevenueLinePlot::isTweenRunning() const { return tween_->state() == QAbstractAnimation::Running; }

// With one point the range is -1 to 1, so that point sits in the middle of the plot.
double RevenueLinePlot::minX() const { return shown_.size() == 1 ? -1.0 : 0.0; }

double RevenueLinePlot::maxX() const { return shown_.size() == 1 ? 1.0 : double(shown_.size()) - 1.0; }

QRectF RevenueLinePlot::plotRect() const {
  // Each side is clamped at 0 when the widget is smaller than its margins.
  return QRectF(kLeftMargin, kTopMargin, std::max(0, width() - kLeftMargin - kRightMargin),
                std::max(0, height() - kTopMargin - kBottomMargin));
}

double RevenueLinePlot::xToPixel(double x) const {
  const QRectF plot = plotRect();
  const double span = maxX() - minX();
  // With no points, minX is 0 and maxX is -1, so span is negative and the centre is returned.
  if (span <= 0) return plot.center().x();
  return plot.left() + (x - minX()) / span * plot.width();
}

double RevenueLinePlot::yToPixel(double value) const {
  const QRectF plot = plotRect();
  // Example: at the fixed height the plot is 300 − 10 − 30 = 260 tall, so 50000 lands 130 px above
  // the bottom. Values above kMaxY go past the top.
  return plot.bottom() - value / kMaxY * plot.height();
}

QPointF RevenueLinePlot::pointAt(int index) const {
  if (index < 0 || index >= int(shown_.size())) return {};
  return {xToPixel(index), yToPixel(shown_[size_t(index)])};
}

QStringList RevenueLinePlot::leftLabels() {
  QStringList labels;
  // Gives six labels: "0k", "20k", … "100k".
  for (double v = 0; v <= kMaxY; v += kGridStep) labels << QStringLiteral("%1k").arg(qint64(std::trunc(v / 1000)));
  return labels;
}

QStringList RevenueLinePlot::bottomLabels() const {
  QStringList labels;
  if (shown_.empty()) return labels;
  // One label per whole x in the range. Example: one point gives x = -1, 0 and 1, and only 0 is
  // labelled.
  for (int x = int(std::ceil(minX())); x <= int(std::floor(maxX())); ++x) {
    // Only even indexes get their month; the others get an empty string to keep the position.
    const bool labelled = x >= 0 && x % 2 == 0 && x < months_.size();
    labels << (labelled ? months_[x] : QString());
  }
  return labels;
}

QString RevenueLinePlot::tooltipText() const {
  if (hovered_ < 0 || hovered_ >= int(shown_.size())) return {};
  // The value is cut to a whole number with no grouping. Example: 45678.9 shows as "PKR 45678".
  return QStringLiteral("PKR %1").arg(qint64(std::trunc(shown_[size_t(hovered_)])));
}

void RevenueLinePlot::hoverAt(QPointF position) {
  int next = -1;
  // Widened by the line width so a pointer on the stroke's outer edge still counts.
  const QRectF plot = plotRect().adjusted(-kLineWidth, -kLineWidth, kLineWidth, kLineWidth);
  if (!shown_.empty() && plot.contains(position)) {
    double best = 0;
    for (int i = 0; i < int(shown_.size()); ++i) {
      const double distance = std::abs(xToPixel(i) - position.x());
      // The first index sets the starting distance; on a tie the earlier index wins.
      if (next < 0 || distance < best) {
        next = i;
        best = distance;
      }
    }
  }
  if (next == hovered_) return;
  hovered_ = next;
  update();
}

void RevenueLinePlot::mouseMoveEvent(QMouseEvent* event) { hoverAt(event->position()); }

void RevenueLinePlot::mousePressEvent(QMouseEvent* event) { hoverAt(event->position()); }

void RevenueLinePlot::leaveEvent(QEvent* event) {
  QWidget::leaveEvent(event);
  if (hovered_ < 0) return;
  hovered_ = -1;
  update();
}

void RevenueLinePlot::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const ui::ThemeData& theme = ui::Theme::current();
  const ui::ColorScheme& c = theme.colorScheme;
  const QRectF plot = plotRect();
  const QColor labelColour = c.mutedText;

  // Grid lines and the left labels, every 20000.
  const QFont small = ui::fontFor({11, QFont::DemiBold});
  p.setFont(small);
  const QStringList left = leftLabels();
  for (int i = 0; i < left.size(); ++i) {
    // Rounding and adding 0.5 centres the 1 px line on a pixel row so it stays sharp.
    const double y = std::round(yToPixel(i * kGridStep)) + 0.5;
    p.setPen(QPen(ui::withAlpha(c.outlineVariant, 0.1), 1));
    p.drawLine(QPointF(plot.left(), y), QPointF(plot.right(), y));
    p.setPen(labelColour);
    // Right-aligned in the left margin with an 8 px gap, in a 20 px box centred on the grid line.
    p.drawText(QRectF(0, y - 10, kLeftMargin - 8, 20), Qt::AlignRight | Qt::AlignVCenter, left[i]);
  }

  // Month labels 8 below the plot.
  const QStringList bottom = bottomLabels();
  p.setPen(labelColour);
  for (int i = 0; i < bottom.size(); ++i) {
    if (bottom[i].isEmpty()) continue;
    // Entry i stands at x = ceil(minX) + i, the same mapping bottomLabels uses.
    const double x = xToPixel(std::ceil(minX()) + i);
    p.drawText(QRectF(x - 40, plot.bottom() + 8, 80, kBottomMargin - 8), Qt::AlignHCenter | Qt::AlignTop, bottom[i]);
  }

  if (shown_.empty()) return;
  // Past the top of the range the line is cut at the plot's edge.
  p.save();
  // The sides and bottom reach the full line width so the round caps and a line on zero stay
  // whole.
  p.setClipRect(plot.adjusted(-kLineWidth, -kLineWidth / 2, kLineWidth, kLineWidth));
  QPainterPath line;
  for (int i = 0; i < int(shown_.size()); ++i) {
    if (i == 0)
      line.moveTo(pointAt(i));
    else
      line.lineTo(pointAt(i));
  }
  if (shown_.size() > 1) {
    QPainterPath area = line;
    // The area drops from the last point to the plot bottom and back to the first point's x.
    area.lineTo(pointAt(int(shown_.size()) - 1).x(), plot.bottom());
    area.lineTo(pointAt(0).x(), plot.bottom());
    area.closeSubpath();
    QLinearGradient fill(0, plot.top(), 0, plot.bottom());
    fill.setColorAt(0, ui::withAlpha(c.primary, 0.1));
    fill.setColorAt(1, ui::withAlpha(c.primary, 0.0));
    p.fillPath(area, fill);
    // A horizontal stroke gradient, from full primary on the left to 70 % alpha on the right.
    QLinearGradient stroke(plot.left(), 0, plot.right(), 0);
    stroke.setColorAt(0, c.primary);
    stroke.setColorAt(1, ui::withAlpha(c.primary, 0.7));
    p.setPen(QPen(QBrush(stroke), kLineWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(line);
  } else {
    // A lone month has no segment to draw: it shows as a dot of the line's width.
    p.setPen(Qt::NoPen);
    p.setBrush(c.primary);
    p.drawEllipse(pointAt(0), kLineWidth, kLineWidth);
  }
  p.restore();

  // The tooltip above the hovered point.
  if (hovered_ < 0) return;
  const QString text = tooltipText();
  const QFont bold = ui::fontFor({13, QFont::Bold});
  p.setFont(bold);
  const QFontMetricsF metrics(bold);
  const QSizeF box(metrics.horizontalAdvance(text) + 20, metrics.height() + 12);
  const QPointF at = pointAt(hovered_);
  // Centred 10 px above the point, then pushed back inside the widget sideways; if it would go off
  // the top it is moved 10 px below the point.
  QRectF tip(at.x() - box.width() / 2, at.y() - box.height() - 10, box.width(), box.height());
  if (tip.left() < 0) tip.moveLeft(0);
  if (tip.right() > width()) tip.moveRight(width());
  if (tip.top() < 0) tip.moveTop(at.y() + 10);
  p.setPen(Qt::NoPen);
  p.setBrush(c.chartTip);
  p.drawRoundedRect(tip, 8, 8);
  p.setPen(c.onChartTip);
  p.drawText(tip, Qt::AlignCenter, text);
}
