/*
 * Shows the 32 teeth of a chart one page at a time in a sliding strip. A single real-valued
 * position_ (a page index, fractional mid-slide) drives the view: setPosition clamps it,
 * layoutPages builds and places only the pages at its floor and ceiling, and each time its rounded
 * value changes the header and thumbnail ribbon follow. Buttons, ribbon taps and sideways wheel
 * steps go through _goToTooth, which animates position_ with slide_. A mouse drag on the page area
 * sets the position directly, and settle() then animates to the nearest whole page. setChart
 * passes a new chart on to the pages already built.
 */
#include "screens/dental_chart/widgets/tooth_carousel_view.h"

#include <cmath>

#include <QEasingCurve>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QVBoxLayout>
#include <QVariantAnimation>
#include <QWheelEvent>

#include "screens/dental_chart/widgets/thumbnail_ribbon.h"
#include "screens/dental_chart/widgets/tooth_carousel_page.h"
#include "screens/dental_chart/widgets/tooth_vocabulary.h"
#include "ui/card.h"
#include "ui/icon_button.h"
#include "ui/text_label.h"

namespace {

// The curve starts and ends slowly between its control points (0.42, 0) and (0.58, 1). Both button
// moves and the slide after a drag use it.
QEasingCurve easeInOutToothCarousel() {
  QEasingCurve curve(QEasingCurve::BezierSpline);
  curve.addCubicBezierSegment(QPointF(0.42, 0), QPointF(0.58, 1), QPointF(1, 1));
  return curve;
}

// A square-cornered rule one pixel high in the theme's outline variant colour. It separates the
// header, the pages and the ribbon.
QWidget* divider(QWidget* parent) {
  auto* line = new ui::Card(parent);
  line->setCornerRadius(0);
  line->setFill([](const ui::ThemeData& t) { return t.colorScheme.outlineVariant; });
  line->setFixedHeight(1);
  return line;
}

}  // namespace

// The frame is filled from top to bottom: header, rule, fixed-height page area, rule, ribbon.
// showHeader writes to the header labels, the buttons and ribbon_, so it can run only after all of
// them exist.
ToothCarouselView::ToothCarouselView(const DentalChart& chart, OnUpdate onUpdate, QWidget* parent)
    : QWidget(parent), chart_(chart), onUpdate_(std::move(onUpdate)) {
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  auto* frame = new ui::Card(this);
  frame->setObjectName("carouselFrame");
  frame->setCornerRadius(20);
  frame->setFill([](const ui::ThemeData& t) { return t.colorScheme.surface; });
  frame->setBorder([](const ui::ThemeData& t) { return t.colorScheme.outlineVariant; }, 1);
  outer->addWidget(frame);
  auto* column = new QVBoxLayout(frame);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->addWidget(buildHeader());
  column->addWidget(divider(frame));
  pageArea_ = new QWidget(frame);
  pageArea_->setObjectName("carouselPages");
  pageArea_->setFixedHeight(kPageHeight);
  // The page area's events come through eventFilter, which is how drags, wheel steps and resizes
  // on it are handled.
  pageArea_->installEventFilter(this);
  column->addWidget(pageArea_);
  column->addWidget(divider(frame));
  // Ribbon taps go through _goToTooth, so they are range-checked and animated just like the arrow
  // buttons.
  ribbon_ = new ThumbnailRibbon([this](int index) { _goToTooth(index); }, frame);
  ribbon_->setChart(chart_);
  column->addWidget(ribbon_);

  slide_ = new QVariantAnimation(this);
  slide_->setDuration(kPageMs);
  slide_->setEasingCurve(easeInOutToothCarousel());
  // Every animation frame passes through setPosition, so the header changes as the slide crosses
  // each halfway point.
  connect(slide_, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) { setPosition(v.toReal()); });
  showHeader();
  // With position_ at 0 this builds only page 0, because floor and ceiling are both 0. The page
  // area's later resizes lay the page out again.
  layoutPages();
}

QWidget* ToothCarouselView::buildHeader() {
  auto* header = new QWidget();
  auto* row = new QHBoxLayout(header);
  row->setContentsMargins(20, 14, 14, 14);
  row->setSpacing(12);
  auto* chip = new ui::Card(header);
  chip->setCornerRadius(8);
  chip->setFill(ui::primaryAt(0.12));
  auto* chipRow = new QHBoxLayout(chip);
  chipRow->setContentsMargins(10, 5, 10, 5);
  counter_ = new ui::TextLabel({}, {12, QFont::Bold, 0.6}, ui::primaryTextColor(), chip);
  counter_->setObjectName("toothCounter");
  chipRow->addWidget(counter_);
  row->addWidget(chip);
  quadrant_ = new ui::TextLabel(
      {}, {14, QFont::Medium}, [](const ui::ThemeData& t) { return t.colorScheme.onSurfaceVariant; }, header);
  quadrant_->setObjectName("toothQuadrant");
  row->addWidget(quadrant_);
  row->addStretch(1);
  previous_ = new ui::IconButton("arrow_back", {}, 22, 40, header);
  previous_->setObjectName("previousToothButton");
  previous_->setToolTip("Previous Tooth");
  // _goToTooth drops indices outside 0..31, so a click that still reaches a button at either end
  // does nothing.
  connect(previous_, &ui::InkWell::clicked, this, [this] { _goToTooth(_currentIndex - 1); });
  row->addWidget(previous_);
  next_ = new ui::IconButton("arrow_forward", {}, 22, 40, header);
  next_->setObjectName("nextToothButton");
  next_->setToolTip("Next Tooth");
  connect(next_, &ui::InkWell::clicked, this, [this] { _goToTooth(_currentIndex + 1); });
  row->addWidget(next_);
  return header;
}

void ToothCarouselView::showHeader() {
  // Index 0 shows "TOOTH 1 OF 32". The quadrant label takes the 1-based tooth number.
  counter_->setText("TOOTH " + QString::number(_currentIndex + 1) + " OF 32");
  quadrant_->setText(tooth_vocabulary::quadrantLabel(_currentIndex + 1));
  // At the ends the buttons lose both their ink response and their enabled state: previous at
  // index 0, next at index 31.
  previous_->setInteractive(_currentIndex > 0);
  previous_->setEnabled(_currentIndex > 0);
  next_->setInteractive(_currentIndex < 31);
  next_->setEnabled(_currentIndex < 31);
  ribbon_->setCurrentIndex(_currentIndex);
}

void ToothCarouselView::setChart(const DentalChart& chart) {
  chart_ = chart;
  ribbon_->setChart(chart_);
  // Built pages receive the record for their tooth number (index + 1). Pages not yet built read
  // chart_ when layoutPages creates them.
  for (auto& [index, page] : pages_) page->setTooth(chart_.getTooth(index + 1));
  showHeader();
}

ToothCarouselPage* ToothCarouselView::page(int index) const {
  const auto it = pages_.find(index);
  return it == pages_.end() ? nullptr : it->second;
}

void ToothCarouselView::_goToTooth(int index) {
  if (index < 0 || index >= 32) return;
  // The header jumps to the target at once. While the slide runs, setPosition may then step it
  // through each page it crosses. For example, going from 0 to 2 shows 3, then 2, then 3 again.
  _currentIndex = index;
  showHeader();
  slide_->stop();
  // The slide starts from the current position_, so a click during a slide or drag carries on
  // smoothly from there.
  slide_->setStartValue(position_);
  slide_->setEndValue(qreal(index));
  slide_->start();
  _scrollToThumbnail(index);
}

void ToothCarouselView::_scrollToThumbnail(int index) { ribbon_->scrollToIndex(index); }

void ToothCarouselView::setPosition(qreal position) {
  // The clamp holds a drag past either end at page 0 or page 31.
  position_ = std::clamp(position, 0.0, 31.0);
  layoutPages();
  // lround rounds halves away from zero, so 2.4 gives 2 and 2.5 gives 3. Comparing with
  // reportedPage_ updates the header once per crossing, not on every frame.
  const int middle = int(std::lround(position_));
  if (middle != reportedPage_) {
    reportedPage_ = middle;
    _currentIndex = middle;
    showHeader();
    _scrollToThumbnail(middle);
  }
}

void ToothCarouselView::layoutPages() {
  // At 3.4 pages 3 and 4 are in view. At exactly 3.0 only page 3 is.
  const int first = int(std::floor(position_));
  const int last = int(std::ceil(position_));
  // Pages out of view go; the ones in view are built when first needed.
  for (auto it = pages_.begin(); it != pages_.end();) {
    if (it->first < first || it->first > last) {
      // deleteLater waits for the event loop, so the page is also hidden now. Erasing it from the
      // map makes page() return null immediately.
      it->second->deleteLater();
      it->second->hide();
      it = pages_.erase(it);
    } else {
      ++it;
    }
  }
  // Page i's left edge is at (i - position_) * width. At position 3.4 and width 500, page 3 sits
  // at -200 and page 4 at 300.
  const int w = pageArea_->width();
  for (int i = first; i <= last; ++i) {
    ToothCarouselPage* shown = page(i);
    if (!shown) {
      // A new page gets the chart's record for tooth i + 1 and shares onUpdate_, so its edits go
      // out the same way as those from any other page.
      shown = new ToothCarouselPage(chart_.getTooth(i + 1), onUpdate_, pageArea_);
      pages_[i] = shown;
    }
    shown->setGeometry(int(std::lround((i - position_) * w)), 0, w, pageArea_->height());
    shown->show();
  }
}

void ToothCarouselView::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  layoutPages();
}

void ToothCarouselView::settle() {
  // Released at 4.6 the strip slides on to 5; released at 4.4 it slides back to 4.
  const int target = std::clamp(int(std::lround(position_)), 0, 31);
  slide_->stop();
  slide_->setStartValue(position_);
  slide_->setEndValue(qreal(target));
  slide_->start();
}

bool ToothCarouselView::eventFilter(QObject* watched, QEvent* event) {
  if (watched == pageArea_) {
    switch (event->type()) {
      // Page offsets depend on the page area's width, so a resize of that area must lay the pages
      // out again.
      case QEvent::Resize: layoutPages(); break;
      case QEvent::MouseButtonPress: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::LeftButton) {
          dragging_ = true;
          dragStartX_ = mouse->position().x();
          // Moves are measured from the press point and the position at that moment, not added up
          // step by step.
          dragStartPosition_ = position_;
          // Stopping the slide lets a press catch the strip in the middle of an animation.
          slide_->stop();
        }
        break;
      }
      case QEvent::MouseMove:
        // The width check avoids a division by zero before the page area has been laid out.
        if (dragging_ && pageArea_->width() > 0) {
          auto* mouse = static_cast<QMouseEvent*>(event);
          // Dragging left raises the position. With width 500, moving 250 px left from 3.0 gives
          // 3.5.
          setPosition(dragStartPosition_ - (mouse->position().x() - dragStartX_) / pageArea_->width());
        }
        break;
      case QEvent::MouseButtonRelease:
        if (dragging_) {
          dragging_ = false;
          settle();
        }
        break;
      case QEvent::Wheel: {
        // A sideways scroll (a trackpad's swipe) steps one tooth.
        auto* wheel = static_cast<QWheelEvent*>(event);
        const int dx = wheel->angleDelta().x();
        // Steps are ignored while a slide is running, so one swipe's burst of wheel events moves
        // only one tooth. Returning true consumes the event.
        if (dx != 0 && slide_->state() != QAbstractAnimation::Running) {
          // A negative horizontal delta goes to the next tooth; a positive one goes to the
          // previous tooth.
          _goToTooth(_currentIndex + (dx < 0 ? 1 : -1));
          return true;
        }
        break;
      }
      default: break;
    }
  }
  return QWidget::eventFilter(watched, event);
}
