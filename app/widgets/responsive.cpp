/*
 * Picks a width class from the window's width and keeps one child made for it. This widget's
 * resize and show events, and its window's resize events caught by an event filter, call
 * rebuild(false), which replaces the child only when the class changes or no child exists.
 * watchWindow moves the filter when the widget lands in another window.
 */
#include "widgets/responsive.h"

#include <QEvent>
#include <QVBoxLayout>

Responsive::Responsive(Factory mobile, Factory tablet, Factory desktop, QWidget* parent)
    : QWidget(parent), mobile_(std::move(mobile)), tablet_(std::move(tablet)), desktop_(std::move(desktop)) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  // Without a window yet the width means nothing: the child is made when shown.
  if (parent) rebuild(true);
}

// Lower bounds count in: 849 is Mobile, 850 Tablet, 1200 Desktop.
Responsive::WidthClass Responsive::classFor(double width) {
  if (width >= kDesktopMin) return WidthClass::Desktop;
  if (width >= kTabletMin) return WidthClass::Tablet;
  return WidthClass::Mobile;
}

double Responsive::widthOf(const QWidget* place) {
  // No widget counts as width 0, so as Mobile.
  if (!place) return 0;
  // Widget geometry is already in logical (device-independent) pixels.
  return place->window()->width();
}

bool Responsive::isMobile(const QWidget* place) { return classFor(widthOf(place)) == WidthClass::Mobile; }
bool Responsive::isTablet(const QWidget* place) { return classFor(widthOf(place)) == WidthClass::Tablet; }
bool Responsive::isDesktop(const QWidget* place) { return classFor(widthOf(place)) == WidthClass::Desktop; }

void Responsive::watchWindow() {
  QWidget* top = window();
  if (top == watchedWindow_) return;
  if (watchedWindow_) watchedWindow_->removeEventFilter(this);
  watchedWindow_ = top;
  // A top-level Responsive is its own window; its own resizeEvent covers it.
  if (top != this) top->installEventFilter(this);
}

void Responsive::rebuild(bool force) {
  const WidthClass wanted = classFor(widthOf(this));
  // Force rebuilds even within the same class.
  if (!force && wanted == shown_ && child_) return;
  const bool switching = child_ != nullptr;
  shown_ = wanted;
  if (child_) {
    // Hidden at once: deletion waits for the event loop, and the old layout
    // must not take room or show until then.
    layout()->removeWidget(child_);
    child_->hide();
    child_->deleteLater();
  }
  const Factory& make = wanted == WidthClass::Desktop ? desktop_ : wanted == WidthClass::Tablet ? tablet_ : mobile_;
  // A missing factory leaves that class with no child.
  child_ = make ? make() : nullptr;
  if (child_) {
    // Reparenting hides a widget, so it is shown explicitly after being added.
    child_->setParent(this);
    layout()->addWidget(child_);
    child_->show();
  }
  // Only a swap emits; the first child made does not.
  if (switching) emit classChanged(wanted);
}

bool Responsive::eventFilter(QObject* watched, QEvent* event) {
  if (watched == watchedWindow_ && event->type() == QEvent::Resize) rebuild(false);
  // The window's events go on unconsumed.
  return QWidget::eventFilter(watched, event);
}

void Responsive::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  watchWindow();
  rebuild(false);
}

void Responsive::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  watchWindow();
  rebuild(false);
}
