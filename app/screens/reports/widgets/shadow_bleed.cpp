/*
 * Places a content widget so that a margin of room_ pixels on each side hangs outside this
 * widget's bounds. The content is set at (-room_, -room_) and grown by 2 × room_. Each size hint
 * is the content's hint shrunk by that margin. A layout request from the content calls
 * updateGeometry, so parent layouts read the new hints.
 */
#include "screens/reports/widgets/shadow_bleed.h"

#include <QEvent>

ShadowBleed::ShadowBleed(QWidget* content, int room, QWidget* parent)
    : QWidget(parent), content_(content), room_(room) {
  content_->setParent(this);
  content_->installEventFilter(this);
  setSizePolicy(content_->sizePolicy());
}

QSize ShadowBleed::sizeHint() const {
  if (!content_) return {};
  // With room_ 8, a content hint of 416×216 gives 400×200. The minimum hint below is also clamped
  // so it never goes negative.
  return content_->sizeHint() - QSize(2 * room_, 2 * room_);
}

QSize ShadowBleed::minimumSizeHint() const {
  if (!content_) return {};
  return (content_->minimumSizeHint() - QSize(2 * room_, 2 * room_)).expandedTo({0, 0});
}

bool ShadowBleed::hasHeightForWidth() const { return content_ && content_->hasHeightForWidth(); }

int ShadowBleed::heightForWidth(int width) const {
  if (!content_) return 0;
  return content_->heightForWidth(width + 2 * room_) - 2 * room_;
}

void ShadowBleed::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (content_) content_->setGeometry(-room_, -room_, width() + 2 * room_, height() + 2 * room_);
}

bool ShadowBleed::eventFilter(QObject* watched, QEvent* event) {
  if (watched == content_ && event->type() == QEvent::LayoutRequest) updateGeometry();
  return QWidget::eventFilter(watched, event);
}
