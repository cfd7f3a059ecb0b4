// A modal dialog inside the window: a dimming barrier over everything beneath
// and the content centred on it. It is a route of the window's navigator, so
// a page pushed from it stands above it and Esc reaches it first. Toasts and
// snack bars stay above it.
#pragma once

#include <QColor>
#include <QMargins>
#include <QPixmap>
#include <QPointer>
#include <QVariant>
#include <QWidget>
#include <QCoro/QCoroTask>

class QVariantAnimation;

namespace ui {

struct DialogOptions {
  enum class Transition { Fade, ScaleFade };

  // A tap on the barrier (outside the content) closes the dialog.
  bool barrierDismissible = true;
  // Esc (and Alt+Left, the mouse's back button) closes the dialog.
  bool escapeDismissible = true;
  QColor barrierColor = QColor(0, 0, 0, 0x8A);
  QString barrierLabel;  // accessible name of the barrier
  Transition transition = Transition::Fade;
  int transitionMs = 150;
  // Space kept free around the content; the content never grows past it.
  QMargins insets = {40, 24, 40, 24};
};

class ModalDialog : public QWidget {
  Q_OBJECT
 public:
  // Shows `content` in a dialog over the window that holds `place`, its
  // first field focused (`ui::firstField`); the dialog owns the content.
  // Null (and the content deleted) outside a frame.
  static ModalDialog* open(QWidget* place, QWidget* content, const DialogOptions& options = {});
  // The dialog that holds `inside`, if any.
  static ModalDialog* of(const QWidget* inside);
  ~ModalDialog() override;

  // Closes with `result` (an invalid value means dismissed). Later calls do nothing.
  void closeWith(const QVariant& result = {});
  bool isClosed() const { return closed_; }
  QVariant result() const { return result_; }
  QWidget* content() const { return content_; }
  const DialogOptions& options() const { return options_; }
  // The content's place within the window.
  QRect contentGeometry() const;
  // 0 .. 1 while the dialog comes in; 1 once it is in.
  qreal appearance() const { return appearance_; }

 signals:
  void finished(const QVariant& result);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  bool event(QEvent* event) override;
  // Tab and Shift+Tab go round the content's controls, never beneath.
  bool focusNextPrevChild(bool next) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  ModalDialog(QWidget* content, const DialogOptions& options);
  void placeContent();
  void startAppearance();

  QWidget* content_;
  DialogOptions options_;
  bool closed_ = false;
  QVariant result_;
  bool pressOnBarrier_ = false;
  qreal appearance_ = 1.0;
  QPixmap snapshot_;  // the content, drawn scaled while it grows in
  QVariantAnimation* appear_ = nullptr;
};

// Opens a dialog and waits for it to close; gives its result (invalid when it
// was dismissed by the barrier, Esc, or being removed). A caller that is a
// widget must check it still exists after the wait.
QCoro::Task<QVariant> showDialog(QWidget* place, QWidget* content, DialogOptions options = {});

}  // namespace ui
