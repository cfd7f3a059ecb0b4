// The card of a form shown in a modal dialog: rounded, on the surface colour,
// a header over a body that scrolls, as tall as the whole form but at most
// 90 % of the window.
#pragma once

#include "ui/card.h"

class QVBoxLayout;

class FormDialogCard : public ui::Card {
  Q_OBJECT
 public:
  FormDialogCard(const QString& name, int width, QWidget* parent = nullptr);

  QSize sizeHint() const override;
  bool hasHeightForWidth() const override { return false; }

 protected:
  // Puts `header_` above `body_` in a scroll area named `scrollName`.
  void placeParts(const QString& scrollName);
  // Closes the dialog that holds the card.
  void _close();
  // Whether the card is still in an open dialog.
  bool _isShown() const;

  QWidget* header_ = nullptr;
  QWidget* body_ = nullptr;

 private:
  int width_;
  QVBoxLayout* outer_;
};
