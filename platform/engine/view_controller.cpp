#include "view_controller.h"

#include <QApplication>
#include <QEvent>
#include <QPicture>

#include "first_frame.h"

namespace {

// A window that is never shown, or shown minimised, paints nothing; what waits
// for its first frame waits no longer than this.
constexpr int kFirstFrameWaitMs = 3000;

}  // namespace

ViewController::ViewController(int width, int height, std::unique_ptr<Engine> engine)
    : engine_(std::move(engine)), view_(new EngineView) {
  view_->resize(width, height);
  engine_->setController(this);
  engine::detail::holdUntilFirstFrame();
  holding_ = true;
  engine::afterFirstFrame(view_, [assets = engine_->assetsPath()] { Engine::registerFonts(assets); });
  release_.setSingleShot(true);
  QObject::connect(&release_, &QTimer::timeout, this, &ViewController::releaseHeldWork);
  release_.start(kFirstFrameWaitMs);
  watchFrames(true);
}

ViewController::~ViewController() {
  if (holding_) releaseHeldWork();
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
    // host can wait for the first frame before showing its window. A picture
    // records the frame without pixels: a window-sized image was some 900
    // fresh pages to fill, only to be thrown away before the window paints.
    QPicture frame;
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
      // The offscreen frame of a hidden window does not count. A real zero
      // timer lets the loop turn once first, which sends the frame (and the
      // window's mapping) to the display before the held work begins.
      if (holding_ && view_->window()->isVisible() && release_.interval() != 0) release_.start(0);
      if (!needsFrames()) watchFrames(false);
    }
  }
  return false;
}

bool ViewController::needsFrames() const { return engine_->hasNextFrameCallbacks() || holding_; }

void ViewController::releaseHeldWork() {
  release_.stop();
  holding_ = false;
  engine::detail::releaseFirstFrameWork();
  if (!needsFrames()) watchFrames(false);
}
