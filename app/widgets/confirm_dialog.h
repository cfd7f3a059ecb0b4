// A modal yes/no question: a title (with an optional leading icon), a message
// and two actions. A tap outside never closes it; Esc counts as no.
#pragma once

#include <QColor>
#include <QString>
#include <QWidget>
#include <QCoro/QCoroTask>

#include "ui/modal_dialog.h"

struct ConfirmDialogOptions {
  QString title;
  QString titleIcon;  // a Material icon before the title, drawn in the confirm colour; none when empty
  QString message;    // plain text, wrapped
  QString cancelLabel = QStringLiteral("Cancel");
  bool cancelGrey = true;  // grey text; otherwise the theme's primary colour
  QString confirmLabel;
  QColor confirmColor = QColor(0xFFE53935);  // a red button with white text
  QString barrierLabel;
  ui::DialogOptions::Transition transition = ui::DialogOptions::Transition::Fade;
  int transitionMs = 200;
  // False: the confirm action only reports confirmPressed and the caller
  // closes the dialog when its work is done.
  bool closeOnConfirm = true;
};

// The dialog's content; its buttons close the dialog that holds it.
class ConfirmDialog : public QWidget {
  Q_OBJECT
 public:
  static constexpr int kMaxWidth = 440;

  explicit ConfirmDialog(const ConfirmDialogOptions& options, QWidget* parent = nullptr);

  QSize sizeHint() const override;
  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;

  static ui::DialogOptions dialogOptions(const ConfirmDialogOptions& options);

 signals:
  void confirmPressed();
};

// Opens the question over the window holding `place`; true only when the
// confirm action closed it. A widget caller must check it still exists after.
QCoro::Task<bool> confirmDialog(QWidget* place, ConfirmDialogOptions options);
