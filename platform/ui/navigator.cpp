/*
 * Keeps a stack of routes (pages and modal dialogs) above the frame's home view. Each route
 * records its widget, the focus to restore when it leaves, and whether it is a dialog. `push` and
 * `attachDialog` add routes. `pop`, `remove`, `popToHome` and `back` take them off through
 * `dropRoute`, which hands a dialog to its own `closeWith`, and that in turn calls `detachDialog`.
 * Every change ends in `refresh`, which sets visibility, restacks the frame and emits
 * `routesChanged`. An application-wide event filter turns back keys into `back()` and holds keys
 * and focus inside the top dialog.
 */
#include "ui/navigator.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>

#include "ui/app_frame.h"
#include "ui/modal_dialog.h"

namespace ui {

// The filter is installed on the whole application, so it sees key, mouse and focus events of
// every widget before they arrive.
Navigator::Navigator(AppFrame* frame) : QObject(frame), frame_(frame) { qApp->installEventFilter(this); }

Navigator::~Navigator() {
  // The check skips removal when the application object is already gone at teardown.
  if (qApp) qApp->removeEventFilter(this);
}

Navigator* Navigator::of(const QWidget* place) {
  AppFrame* frame = AppFrame::of(place);
  return frame ? frame->navigator() : nullptr;
}

QWidget* Navigator::home() const { return frame_->home(); }

std::vector<QWidget*> Navigator::routes() const {
  std::vector<QWidget*> out;
  for (const Route& r : routes_) {
    // Entries whose widget has been deleted but not yet pruned are skipped. As a result `depth()`
    // counts only live routes.
    if (r.widget) out.push_back(r.widget);
  }
  return out;
}

QWidget* Navigator::top() const {
  for (auto it = routes_.rbegin(); it != routes_.rend(); ++it) {
    if (it->widget) return it->widget;
  }
  return home();
}

bool Navigator::contains(const QWidget* route) const {
  if (!route) return false;
  for (const Route& r : routes_) {
    if (r.widget == route) return true;
  }
  return false;
}

QWidget* Navigator::routeOf(const QWidget* inside) const {
  for (const Route& r : routes_) {
    if (r.widget && (r.widget == inside || r.widget->isAncestorOf(inside))) return r.widget;
  }
  return nullptr;
}

QWidget* Navigator::topDialog() const {
  for (auto it = routes_.rbegin(); it != routes_.rend(); ++it) {
    // Only the topmost live route counts. A page pushed over a dialog makes this null.
    if (it->widget) return it->isDialog ? it->widget.data() : nullptr;
  }
  return nullptr;
}

bool Navigator::inFrame(const QWidget* widget) const {
  return widget && (widget == frame_ || frame_->isAncestorOf(widget) || widget == frame_->window());
}

void Navigator::addRoute(QWidget* widget, bool isDialog) {
  QWidget* focused = QApplication::focusWidget();
  // The widget focused before the route opened is kept, if it is in this frame, so focus can
  // return to it.
  routes_.push_back({widget, inFrame(focused) ? focused : nullptr, isDialog});
  // A route deleted by someone else leaves the stack with it.
  connect(widget, &QObject::destroyed, this, [this] {
    // Queued so that pruning and refreshing run after the deletion has finished.
    QMetaObject::invokeMethod(
        this,
        [this] {
          prune();
          refresh();
        },
        Qt::QueuedConnection);
  });
}

void Navigator::push(QWidget* page) {
  if (!page) return;
  // The frame is grabbed before the page appears, so the fade hides the switch.
  const QPixmap before = frame_->isVisible() ? frame_->grab() : QPixmap();
  page->setParent(frame_);
  // Pages are filled so they cover everything beneath them.
  page->setAutoFillBackground(true);
  page->setGeometry(frame_->rect());
  addRoute(page, false);
  page->show();
  refresh();
  page->setFocus(Qt::OtherFocusReason);
  if (!before.isNull()) frame_->fadeOutSnapshot(before, kPageFadeMs);
}

void Navigator::dropRoute(size_t index, bool fade) {
  if (index >= routes_.size()) return;
  // Copied because the erase below would invalidate a reference.
  Route route = routes_[index];
  if (route.isDialog && route.widget) {
    // The dialog detaches itself and tells its waiters it was dismissed.
    static_cast<ModalDialog*>(route.widget.data())->closeWith(QVariant());
    return;
  }
  const QPixmap before = fade && frame_->isVisible() ? frame_->grab() : QPixmap();
  routes_.erase(routes_.begin() + qsizetype(index));
  if (route.widget) {
    route.widget->hide();
    route.widget->deleteLater();
  }
  refresh();
  if (route.focusBefore && route.focusBefore->isVisible()) route.focusBefore->setFocus(Qt::OtherFocusReason);
  if (!before.isNull()) frame_->fadeOutSnapshot(before, kPageFadeMs);
}

bool Navigator::pop() {
  prune();
  if (routes_.empty()) return false;
  dropRoute(routes_.size() - 1, true);
  return true;
}

bool Navigator::remove(QWidget* route) {
  prune();
  if (!route) return false;
  for (size_t i = 0; i < routes_.size(); ++i) {
    if (routes_[i].widget == route) {
      // Only removing the topmost route fades. A route lower down is not visible, so removing it
      // changes nothing on screen.
      dropRoute(i, i + 1 == routes_.size());
      return true;
    }
  }
  return false;
}

void Navigator::popToHome() {
  prune();
  if (routes_.empty()) return;
  // One snapshot covers the whole sweep, and each drop below runs without its own fade.
  const QPixmap before = frame_->isVisible() ? frame_->grab() : QPixmap();
  while (!routes_.empty()) {
    const size_t count = routes_.size();
    dropRoute(routes_.size() - 1, false);
    // A dialog that is already closed makes `closeWith` return early, leaving the size unchanged.
    // The entry is then removed directly.
    if (routes_.size() == count) routes_.pop_back();  // never loop on a stuck entry
  }
  if (!before.isNull()) frame_->fadeOutSnapshot(before, kPageFadeMs);
}

QWidget* Navigator::replaceAll(const QMetaObject& kind, const std::function<QWidget*()>& make) {
  popToHome();
  QWidget* current = home();
  // If the home view already inherits `kind`, it is kept, and `make` is never called.
  if (current && current->metaObject()->inherits(&kind)) return current;
  QWidget* made = make();
  frame_->setHome(made);
  return made;
}

bool Navigator::back() {
  prune();
  if (routes_.empty()) return false;
  // After `prune`, the top entry's widget is known to be live.
  const Route& top = routes_.back();
  if (top.isDialog) {
    auto* dialog = static_cast<ModalDialog*>(top.widget.data());
    // A dialog that refuses Esc stays open, and false is returned.
    if (!dialog->options().escapeDismissible) return false;
    dialog->closeWith(QVariant());
    return true;
  }
  dropRoute(routes_.size() - 1, true);
  return true;
}

void Navigator::attachDialog(ModalDialog* dialog) {
  dialog->setParent(frame_);
  dialog->setGeometry(frame_->rect());
  addRoute(dialog, true);
  dialog->show();
  refresh();
  dialog->setFocus(Qt::OtherFocusReason);
}

void Navigator::detachDialog(ModalDialog* dialog) {
  for (size_t i = 0; i < routes_.size(); ++i) {
    if (routes_[i].widget == dialog) {
      Route route = routes_[i];
      routes_.erase(routes_.begin() + qsizetype(i));
      refresh();
      if (route.focusBefore && route.focusBefore->isVisible()) {
        route.focusBefore->setFocus(Qt::OtherFocusReason);
      }
      return;
    }
  }
}

void Navigator::homeChanged() { refresh(); }

void Navigator::layoutRoutes() {
  for (const Route& r : routes_) {
    if (r.widget) r.widget->setGeometry(frame_->rect());
  }
}

void Navigator::prune() {
  std::erase_if(routes_, [](const Route& r) { return r.widget.isNull(); });
}

void Navigator::refresh() {
  // Everything beneath the topmost page is covered by it: hidden, keeping its state.
  int topPage = -1;
  for (int i = int(routes_.size()) - 1; i >= 0; --i) {
    if (routes_[size_t(i)].widget && !routes_[size_t(i)].isDialog) {
      topPage = i;
      break;
    }
  }
  if (QWidget* h = home()) h->setVisible(topPage < 0);
  for (int i = 0; i < int(routes_.size()); ++i) {
    if (QWidget* w = routes_[size_t(i)].widget) w->setVisible(i >= topPage);
  }
  frame_->restack();
  emit routesChanged();
}

bool Navigator::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  if (type != QEvent::KeyPress && type != QEvent::MouseButtonPress && type != QEvent::FocusIn) {
    return false;
  }
  if (!watched->isWidgetType()) return false;
  auto* widget = static_cast<QWidget*>(watched);
  if (!inFrame(widget)) return false;
  QWidget* dialog = topDialog();
  // Overlays such as toasts stay usable while a dialog is up.
  const bool beneathDialog = dialog && widget != dialog && !dialog->isAncestorOf(widget) && !frame_->isOverlay(widget);
  switch (type) {
    case QEvent::KeyPress: {
      auto* key = static_cast<QKeyEvent*>(event);
      const bool isBack = (key->key() == Qt::Key_Escape && key->modifiers() == Qt::NoModifier) ||
                          (key->key() == Qt::Key_Left && key->modifiers() == Qt::AltModifier);
      // Back keys act only while there is a route. At home they go through unchanged.
      if (isBack && depth() > 0) {
        back();
        return true;
      }
      return beneathDialog;  // nothing beneath a dialog takes keys
    }
    case QEvent::MouseButtonPress:
      if (static_cast<QMouseEvent*>(event)->button() == Qt::BackButton && depth() > 0) {
        back();
        return true;
      }
      return false;
    case QEvent::FocusIn:
      if (beneathDialog) {
        QPointer<QWidget> target(dialog);
        // Queued, so focus is moved back to the dialog after the current focus change has
        // finished. The FocusIn event itself is let through.
        QMetaObject::invokeMethod(
            this,
            [target] {
              if (target) target->setFocus(Qt::OtherFocusReason);
            },
            Qt::QueuedConnection);
      }
      return false;
    default: return false;
  }
}

}  // namespace ui
