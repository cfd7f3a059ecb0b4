#include "ui/form_focus.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace ui {

namespace {

bool takesInput(const QWidget* w) {
  return qobject_cast<const QLineEdit*>(w) || qobject_cast<const QAbstractSpinBox*>(w) ||
         qobject_cast<const QComboBox*>(w) || qobject_cast<const QPlainTextEdit*>(w) ||
         qobject_cast<const QTextEdit*>(w) || qobject_cast<const QAbstractItemView*>(w);
}

// Waits for the form's first show, then goes.
class FirstShowFocus : public QObject {
 public:
  explicit FirstShowFocus(QWidget* form) : QObject(form), form_(form) { form->installEventFilter(this); }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == form_ && event->type() == QEvent::Show) {
      form_->removeEventFilter(this);
      QWidget* form = form_;
      QMetaObject::invokeMethod(
          form,
          [form] {
            // A field the user already went to keeps the focus; the first
            // stop the window gave on activation (a scroll area) does not.
            const QWidget* focused = QApplication::focusWidget();
            if (!(focused && form->isAncestorOf(focused) && takesInput(focused))) focusFirstField(form);
          },
          Qt::QueuedConnection);
      deleteLater();
    }
    return false;
  }

 private:
  QWidget* form_;
};

}  // namespace

bool isPlainEnter(const QKeyEvent* event) {
  const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
  return enter && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

void focusFirstFieldOnShow(QWidget* form) {
  if (form) new FirstShowFocus(form);
}

QWidget* firstField(QWidget* within) {
  if (!within) return nullptr;
  // The focus chain runs through the whole window; the part inside `within`
  // follows it in Tab order.
  for (QWidget* w = within->nextInFocusChain(); w && w != within; w = w->nextInFocusChain()) {
    if (!within->isAncestorOf(w)) continue;
    if (!(w->focusPolicy() & Qt::TabFocus) || !w->isVisibleTo(within) || !w->isEnabled()) continue;
    // A composite control hands its focus on: judge the widget that gets it.
    QWidget* target = w;
    while (target->focusProxy()) target = target->focusProxy();
    if (takesInput(target)) return target;
  }
  return nullptr;
}

bool focusFirstField(QWidget* within, Qt::FocusReason reason) {
  QWidget* field = firstField(within);
  if (!field) return false;
  field->setFocus(reason);
  return true;
}

}  // namespace ui
