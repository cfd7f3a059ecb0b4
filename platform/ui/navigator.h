// The pages and dialogs stacked in one window, above the home view that the
// root chooses. Pages are opaque and hide what lies beneath them; dialogs dim
// it. Esc, Alt+Left and the mouse's back button close the top route (a dialog
// only when its options allow it); keys and focus never reach a route that a
// dialog covers.
#pragma once

#include <functional>
#include <vector>

#include <QObject>
#include <QPointer>

class QWidget;

namespace ui {

class AppFrame;
class ModalDialog;

class Navigator : public QObject {
  Q_OBJECT
 public:
  static constexpr int kPageFadeMs = 200;

  explicit Navigator(AppFrame* frame);
  ~Navigator() override;

  // The navigator of the frame that holds `place`; null outside a frame.
  static Navigator* of(const QWidget* place);

  // Shows `page` over everything; the navigator owns it from now on.
  void push(QWidget* page);
  // Removes the top route (a page, or a dialog as if dismissed). False, doing
  // nothing, when only the home view is left.
  bool pop();
  // Removes `route` wherever it stands; false when it is not a route here.
  bool remove(QWidget* route);
  // Removes every route above the home view.
  void popToHome();
  // "Replace every screen with": removes every route, then makes the home view
  // a `kind` made by `make` unless the home view already is one (the root may
  // have chosen it already, when a session change rebuilt it first), so there
  // is never a second one. Gives the home view.
  QWidget* replaceAll(const QMetaObject& kind, const std::function<QWidget*()>& make);
  template <class W>
  W* replaceAll() {
    return static_cast<W*>(replaceAll(W::staticMetaObject, [] { return new W(); }));
  }

  QWidget* home() const;
  // The topmost route, or the home view when there is none.
  QWidget* top() const;
  // The routes above the home view, bottom first.
  std::vector<QWidget*> routes() const;
  int depth() const { return int(routes().size()); }
  bool contains(const QWidget* route) const;
  // The route (page or dialog) that holds `inside`; null in the home view.
  QWidget* routeOf(const QWidget* inside) const;
  // Closes the page or dialog that holds `inside` ("close this screen"); false
  // when `inside` is in the home view.
  bool closeRouteOf(const QWidget* inside) { return remove(routeOf(inside)); }
  // What Esc / Alt+Left / the back button do; true when a route was closed.
  bool back();

  // Called by the frame and by dialogs; not for screens.
  void attachDialog(ModalDialog* dialog);
  void detachDialog(ModalDialog* dialog);
  void homeChanged();
  void layoutRoutes();

 signals:
  void routesChanged();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  struct Route {
    QPointer<QWidget> widget;
    QPointer<QWidget> focusBefore;
    bool isDialog = false;
  };

  void addRoute(QWidget* widget, bool isDialog);
  void dropRoute(size_t index, bool fade);
  void prune();
  void refresh();
  bool inFrame(const QWidget* widget) const;
  QWidget* topDialog() const;

  AppFrame* frame_;
  std::vector<Route> routes_;
};

}  // namespace ui
