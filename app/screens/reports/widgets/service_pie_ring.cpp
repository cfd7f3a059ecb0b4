/*
 * Draws a ring in which each section sweeps its shown weight's share of the total, clockwise from
 * three o'clock. setSections cleans the weights and tweens shown_ from its current values, as the
 * line plot does. angles() is the single source of section geometry for painting, hit testing in
 * sectionAt and label placement in sectionMiddle, so all three agree, mid-tween included. touched_
 * changes only through setTouched, which repaints and emits touchedIndexChanged only on a real
 * change. The touched section is drawn thicker, and that also widens its hit area.
 */
#include "screens/reports/widgets/service_pie_ring.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include <QEasingCurve>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVariantAnimation>

#include "ui/text_style.h"
#include "ui/theme.h"
#include "ui/theme_binding.h"
#include "widgets/on_screen.h"

ServicePieRing::ServicePieRing(QWidget* parent) : QWidget(parent) {
  setObjectName("servicePieRing");
  setFixedHeight(kHeight);
  setMouseTracking(true);
  tween_ = new QVariantAnimation(this);
  offScreen_ = new OffScreenPause(this, tween_);
  tween_->setDuration(kTweenMs);
  tween_->setStartValue(0.0);
  tween_->setEndValue(1.0);
  tween_->setEasingCurve(QEasingCurve::InOutCubic);
  connect(tween_, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
    const double t = v.toDouble();
    for (size_t i = 0; i < shown_.size(); ++i) shown_[i] = from_[i] + (target_[i] - from_[i]) * t;
    update();
  });
  ui::bindTheme(this, [this](const ui::ThemeData&) { update(); });
}

void ServicePieRing::setSections(const std::vector<Section>& sections) {
  colors_.clear();
  labels_.clear();
  std::vector<double> weights;
  for (const Section& s : sections) {
    colors_.push_back(s.color);
    labels_.append(s.label);
    // NaN and infinite weights become 0, and negatives are clamped to 0.
    weights.push_back(std::isfinite(s.weight) ? std::max(0.0, s.weight) : 0.0);
  }
  // New sections grow from nothing; dropped ones go at once.
  std::vector<double> start(weights.size(), 0.0);
  // Sections that already exist carry on from their drawn weight; new ones start at 0.
  for (size_t i = 0; i < weights.size() && i < shown_.size(); ++i) start[i] = shown_[i];
  from_ = start;
  shown_ = start;
  target_ = weights;
  // Goes through setTouched so listeners hear that the touch was cleared.
  if (touched_ >= int(weights.size())) setTouched(-1);
  tween_->stop();
  if (from_ != target_) {
    tween_->start();
    offScreen_->follow();
  }
  update();
}

bool ServicePieRing::isTweening() const { return tween_->state() != QAbstractAnimation::Stopped; }

bool ServicePieRing::isTweenRunning() const { return tween_->state() == QAbstractAnimation::Running; }

double ServicePieRing::total() const {
  double sum = 0;
  for (double w : shown_) sum += w;
  return sum;
}

// Written as a negation, so a NaN total also counts as empty, not only 0.
bool ServicePieRing::isEmptyRing() const { return !(total() > 0); }

std::pair<double, double> ServicePieRing::angles(int index) const {
  const double sum = total();
  double start = 0;
  // Needs sum > 0; sectionAt, sectionMiddle and paintEvent each check isEmptyRing first. Example:
  // weights 1, 1, 2 give index 2 a start of 180 and a sweep of 180.
  for (int i = 0; i < index; ++i) start += shown_[size_t(i)] / sum * 360.0;
  return {start, shown_[size_t(index)] / sum * 360.0};
}

int ServicePieRing::sectionAt(QPointF position) const {
  if (isEmptyRing()) return -1;
  const QPointF d = position - QRectF(rect()).center();
  const double distance = std::hypot(d.x(), d.y());
  // Clockwise from three o'clock, with y growing downwards.
  double angle = std::atan2(d.y(), d.x()) * 180.0 / std::numbers::pi;
  // atan2 gives -180 to 180; this maps it to 0 to 360 to match angles().
  if (angle < 0) angle += 360.0;
  for (int i = 0; i < int(shown_.size()); ++i) {
    const auto [start, sweep] = angles(i);
    // Half-open, so a boundary angle belongs to the later section; sections with zero sweep are
    // skipped.
    if (sweep <= 0 || angle < start || angle >= start + sweep) continue;
    // Uses radiusOf(i), so the touched section reaches 100 px from the centre, not 90 px.
    return distance >= kCentreRadius && distance <= kCentreRadius + radiusOf(i) ? i : -1;
  }
  return -1;
}

QPointF ServicePieRing::sectionMiddle(int index) const {
  if (index < 0 || index >= int(shown_.size()) || isEmptyRing()) return {};
  const auto [start, sweep] = angles(index);
  const double mid = (start + sweep / 2) * std::numbers::pi / 180.0;
  // Half the thickness out from the hole. Example: an untouched section gives 60 + 15 = 75.
  const double r = kCentreRadius + radiusOf(index) / 2;
  return QRectF(rect()).center() + QPointF(std::cos(mid) * r, std::sin(mid) * r);
}

void ServicePieRing::setTouched(int index) {
  if (index == touched_) return;
  touched_ = index;
  update();
  emit touchedIndexChanged(index);
}

void ServicePieRing::mouseMoveEvent(QMouseEvent* event) { setTouched(sectionAt(event->position())); }

void ServicePieRing::mousePressEvent(QMouseEvent* event) { setTouched(sectionAt(event->position())); }

// Releasing the button clears the touch, even while the pointer is still over a section.
void ServicePieRing::mouseReleaseEvent(QMouseEvent*) { setTouched(-1); }

void ServicePieRing::leaveEvent(QEvent* event) {
  QWidget::leaveEvent(event);
  setTouched(-1);
}

void ServicePieRing::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const ui::ThemeData& theme = ui::Theme::current();
  const QPointF centre = QRectF(rect()).center();
  if (isEmptyRing()) {
    // Nothing to share out: a faint ring of the usual thickness.
    const qreal r = kCentreRadius + kRadius / 2;
    p.setPen(QPen(ui::withAlpha(theme.colorScheme.onSurface, 0.08), kRadius, Qt::SolidLine, Qt::FlatCap));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(centre, r, r);
    return;
  }
  for (int i = 0; i < int(shown_.size()); ++i) {
    const auto [start, sweep] = angles(i);
    if (sweep <= 0) continue;
    const qreal outer = kCentreRadius + radiusOf(i);
    const QRectF outerBox(centre.x() - outer, centre.y() - outer, 2 * outer, 2 * outer);
    const QRectF innerBox(centre.x() - kCentreRadius, centre.y() - kCentreRadius, 2 * kCentreRadius, 2 * kCentreRadius);
    // Qt's angles run counter-clockwise: negate for clockwise.
    QPainterPath section;
    section.arcMoveTo(outerBox, -start);
    // The outer arc runs clockwise, then the inner arc runs back the other way, which closes a
    // ring segment.
    section.arcTo(outerBox, -start, -sweep);
    section.arcTo(innerBox, -(start + sweep), sweep);
    section.closeSubpath();
    // colors_ and labels_ line up index by index with shown_, since all are filled together in
    // setSections.
    p.fillPath(section, colors_[size_t(i)]);
  }
  p.setPen(Qt::white);
  for (int i = 0; i < int(shown_.size()); ++i) {
    if (labels_[i].isEmpty() || angles(i).second <= 0) continue;
    // The touched section's label is drawn at 14 instead of 12.
    p.setFont(ui::fontFor({i == touched_ ? 14.0 : 12.0, QFont::Bold}));
    const QPointF mid = sectionMiddle(i);
    // The label is centred in an 80 × 24 box at the section's middle.
    p.drawText(QRectF(mid.x() - 40, mid.y() - 12, 80, 24), Qt::AlignCenter, labels_[i]);
  }
}
