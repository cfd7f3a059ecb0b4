#pragma once

#include <QPointer>
#include <QWidget>

#include "ui/toast.h"

class QVBoxLayout;

namespace ui {

// A column of toasts at the top right of its parent window, kept above every
// sibling (pages, dialogs, barriers) so a toast is never hidden by an overlay.
class ToastLayer : public QWidget {
  Q_OBJECT
 public:
  explicit ToastLayer(QWidget* window);

  void showToast(const ToastOptions& options);
  int visibleToastCount() const;
  // Toasts stand below `bar` (a bar across the window's top) while it is
  // shown, so they never cover its buttons; null lets them use the top again.
  void keepClearOf(QWidget* bar);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void relayout();
  QVBoxLayout* column_;
  QPointer<QWidget> clearOf_;
};

}  // namespace ui
