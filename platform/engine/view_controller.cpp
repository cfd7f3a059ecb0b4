#include "view_controller.h"

#include <QApplication>
#include <QEvent>
#include <QImage>

ViewController::ViewController(int width, int height, std::unique_ptr<Engine> engine)
    : engine_(std::move(engine)), view_(new EngineView) {
  view_->resize(width, height);
  engine_->setController(this);
}

ViewController::~ViewController() {
  watchFrames(false);
  engine_->setController(nullptr);
  // The view may sit in a host window by now; it is ours all the same.
  delete view_.data();
  engine_.reset();
}

void ViewController::requestFrame() {
  watchFrames(true);
  if (view_) view_->update();
}

void ViewController::forceRedraw() {
  if (!view_) return;
  watchFrames(true);
  if (view_->isVisible()) {
    view_->repaint();
  } else {
    // A hidden window draws nothing by itself; render the frame offscreen so a
    // host can wait for the first frame before showing its window.
    QImage frame(view_->size().expandedTo({1, 1}), QImage::Format_ARGB32_Premultiplied);
    view_->render(&frame);
  }
  engine_->frameDrawn();
}

// Watching every paint costs an application-wide filter, so it is on only
// while callbacks wait for a frame.
void ViewController::watchFrames(bool on) {
  if (on == watching_) return;
  watching_ = on;
  if (on) {
    qApp->installEventFilter(this);
  } else {
    qApp->removeEventFilter(this);
  }
}

bool ViewController::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Paint && view_ && watched->isWidgetType()) {
    auto* widget = static_cast<QWidget*>(watched);
    if (widget == view_ || view_->isAncestorOf(widget)) {
      engine_->frameDrawn();
      if (!engine_->hasNextFrameCallbacks()) watchFrames(false);
    }
  }
  return false;
}
