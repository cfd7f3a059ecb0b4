// The chart one tooth at a time: a header with the tooth's place and the
// previous / next buttons, 32 pages that slide (only those in view are built),
// and a ribbon of thumbnails to jump to any tooth. It only reads the chart it
// is handed; every change goes out through `onUpdate`.
#pragma once

#include <functional>
#include <map>

#include <QWidget>

#include "core/models/dental_chart_model.h"
#include "core/providers/dental_chart_provider.h"

class QVariantAnimation;
class ThumbnailRibbon;
class ToothCarouselPage;

namespace ui {
class IconButton;
class TextLabel;
}  // namespace ui

class ToothCarouselView : public QWidget {
  Q_OBJECT
 public:
  using OnUpdate = std::function<void(const ToothUpdate&)>;
  static constexpr int kPageHeight = 520;
  static constexpr int kPageMs = 300;

  ToothCarouselView(const DentalChart& chart, OnUpdate onUpdate, QWidget* parent = nullptr);

  // A new chart from the page; the shown tooth and the positions stay.
  void setChart(const DentalChart& chart);
  const DentalChart& chart() const { return chart_; }

  int currentIndex() const { return _currentIndex; }
  // The page position (page index, fractional while sliding).
  qreal pagePosition() const { return position_; }
  void _goToTooth(int index);
  void _scrollToThumbnail(int index);
  ThumbnailRibbon* ribbon() const { return ribbon_; }
  // The built page of index i; null when it is not near the view.
  ToothCarouselPage* page(int index) const;
  int builtPageCount() const { return int(pages_.size()); }

 protected:
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QWidget* buildHeader();
  void setPosition(qreal position);
  void layoutPages();
  void showHeader();
  void settle();

  DentalChart chart_;
  OnUpdate onUpdate_;
  int _currentIndex = 0;
  int reportedPage_ = 0;  // the page last reported as in the middle
  qreal position_ = 0;
  std::map<int, ToothCarouselPage*> pages_;
  QWidget* pageArea_ = nullptr;
  QVariantAnimation* slide_ = nullptr;
  ThumbnailRibbon* ribbon_ = nullptr;
  ui::TextLabel* counter_ = nullptr;
  ui::TextLabel* quadrant_ = nullptr;
  ui::IconButton* previous_ = nullptr;
  ui::IconButton* next_ = nullptr;
  bool dragging_ = false;
  qreal dragStartX_ = 0;
  qreal dragStartPosition_ = 0;
};
