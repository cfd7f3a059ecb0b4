// A view controller: owns its engine and the view that the application's root
// is placed in, and notices painted frames for the next-frame callbacks and
// for the work held back until the first frame is on screen.
#pragma once

#include <memory>

#include <QObject>
#include <QPointer>
#include <QTimer>

#include "engine.h"
#include "engine_view.h"

class ViewController : public QObject {
  Q_OBJECT

 public:
  ViewController(int width, int height, std::unique_ptr<Engine> engine);
  ~ViewController() override;

  Engine* engine() const { return engine_.get(); }
  EngineView* view() const { return view_; }

  // Makes sure a frame follows, so waiting callbacks are not left waiting.
  void requestFrame();
  // Paints a frame now, offscreen when the view's window is hidden.
  void forceRedraw();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void watchFrames(bool on);
  bool needsFrames() const;
  void releaseHeldWork();

  std::unique_ptr<Engine> engine_;
  QPointer<EngineView> view_;
  bool watching_ = false;
  bool holding_ = false;  // the first frame has not been painted in the shown window yet
  QTimer release_;
};
