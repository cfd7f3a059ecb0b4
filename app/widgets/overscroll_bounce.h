// A bouncing overscroll for a scroll area: wheel turns past either end move
// the content a little further (less and less the further it goes), and it
// springs back once the turns stop.
#pragma once

#include <QObject>
#include <QPointer>
#include <QTimer>

class QScrollArea;
class QVariantAnimation;
class QWidget;

class OverscrollBounce : public QObject {
  Q_OBJECT
 public:
  static constexpr int kMaxOffset = 120;
  static constexpr int kSettleMs = 120;  // quiet time before the spring-back
  static constexpr int kReturnMs = 350;

  // Lives as long as `area`.
  static OverscrollBounce* attach(QScrollArea* area);

  // How far the content stands past its end: > 0 below the top, < 0 above the bottom.
  qreal offset() const { return offset_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  explicit OverscrollBounce(QScrollArea* area);
  void setOffset(qreal offset);
  void springBack();

  QScrollArea* area_;
  // The filtered viewport, kept apart: it still gets events while the area
  // destroys it, when the area is no longer a scroll area to ask.
  QPointer<QWidget> viewport_;
  qreal offset_ = 0;
  QTimer settle_;
  QVariantAnimation* back_;
};
