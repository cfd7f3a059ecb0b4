#include "widgets/animated_fade_in.h"

#include <QEvent>
#include <QGraphicsOpacityEffect>
#include <QVariantAnimation>

AnimatedFadeIn::AnimatedFadeIn(QWidget* content, QPointF slideOffset, QWidget* parent)
    : QWidget(parent), offset_(slideOffset) {
  adopt(content);
}

void AnimatedFadeIn::adopt(QWidget* content) {
  content_ = content;
  if (!content_) return;
  content_->setParent(this);
  setSizePolicy(content_->sizePolicy());
  if (t_ < 1.0) {
    opacity_ = new QGraphicsOpacityEffect(content_);
    opacity_->setOpacity(t_);
    content_->setGraphicsEffect(opacity_);
  }
  place();
  content_->show();
  updateGeometry();
}

void AnimatedFadeIn::setContent(QWidget* content) {
  if (content == content_) return;
  if (content_) {
    // It waits for deletion; meanwhile it must neither show nor be painted.
    content_->hide();
    content_->deleteLater();
  }
  adopt(content);
}

void AnimatedFadeIn::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (started_) return;
  started_ = true;
  auto* run = new QVariantAnimation(this);
  run->setStartValue(0.0);
  run->setEndValue(1.0);
  run->setDuration(kDurationMs);
  run->setEasingCurve(QEasingCurve::OutCubic);
  connect(run, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
    t_ = v.toReal();
    if (opacity_) opacity_->setOpacity(t_);
    place();
  });
  connect(run, &QVariantAnimation::finished, this, [this] {
    t_ = 1.0;
    // Drawing through an effect costs on every frame; once in place it is dropped.
    if (content_) content_->setGraphicsEffect(nullptr);
    place();
  });
  run->start(QAbstractAnimation::DeleteWhenStopped);
}

void AnimatedFadeIn::place() {
  if (!content_) return;
  const QPointF shift = offset_ * (1.0 - t_);
  content_->setGeometry(rect().translated(shift.toPoint()));
  // An opacity effect draws the whole content into one picture on every
  // frame; for a long list, many windows tall, that costs far more than the
  // fade is worth, so such content only slides in.
  if (opacity_ && content_->height() > kMaxFadedHeight) content_->setGraphicsEffect(nullptr);
}

void AnimatedFadeIn::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  place();
}

bool AnimatedFadeIn::event(QEvent* event) {
  // The content's size wishes changed: pass them on to whoever lays this out.
  if (event->type() == QEvent::LayoutRequest) updateGeometry();
  return QWidget::event(event);
}

QSize AnimatedFadeIn::sizeHint() const { return content_ ? content_->sizeHint() : QSize(); }
QSize AnimatedFadeIn::minimumSizeHint() const { return content_ ? content_->minimumSizeHint() : QSize(); }
bool AnimatedFadeIn::hasHeightForWidth() const { return content_ && content_->hasHeightForWidth(); }
int AnimatedFadeIn::heightForWidth(int width) const { return content_ ? content_->heightForWidth(width) : -1; }
