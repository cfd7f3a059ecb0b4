/*
 * Lays a child widget over an area and paints a snapshot of the area's earlier look on it. The
 * snapshot's opacity runs from 1 to 0 over the given time, and the overlay deletes itself when the
 * animation finishes. An event filter on the area keeps the overlay matched to the area's size and
 * above children added later.
 */
#include "widgets/snapshot_fade.h"

#include <QEvent>
#include <QPainter>
#include <QVariantAnimation>

SnapshotFade* SnapshotFade::start(QWidget* area, const QPixmap& before, int ms) {
  if (!area || before.isNull()) return nullptr;
  // A fade still running gives way to the new one.
  for (SnapshotFade* running : area->findChildren<SnapshotFade*>(Qt::FindDirectChildrenOnly)) running->deleteLater();
  auto* fade = new SnapshotFade(area, before);
  fade->fade_->setDuration(ms);
  // DeleteWhenStopped frees the animation at the end, while the finished connection schedules the
  // overlay's own deletion.
  fade->fade_->start(QAbstractAnimation::DeleteWhenStopped);
  return fade;
}

SnapshotFade::SnapshotFade(QWidget* area, const QPixmap& before) : QWidget(area), before_(before) {
  setObjectName("snapshotFade");
  // Only a picture: presses reach the new content at once.
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setGeometry(area->rect());
  area->installEventFilter(this);
  fade_ = new QVariantAnimation(this);
  fade_->setStartValue(1.0);
  fade_->setEndValue(0.0);
  connect(fade_, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
    opacity_ = value.toReal();
    update();
  });
  connect(fade_, &QVariantAnimation::finished, this, &QObject::deleteLater);
  raise();
  show();
}

void SnapshotFade::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setOpacity(opacity_);
  p.drawPixmap(0, 0, before_);
}

bool SnapshotFade::eventFilter(QObject* watched, QEvent* event) {
  if (watched == parent()) {
    if (event->type() == QEvent::Resize) setGeometry(parentWidget()->rect());
    // A child added after the overlay would stack above it, so the overlay is raised again.
    if (event->type() == QEvent::ChildAdded) raise();
  }
  return QWidget::eventFilter(watched, event);
}
