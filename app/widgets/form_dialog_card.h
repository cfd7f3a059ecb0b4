// The card of a form shown in a modal dialog: rounded, on the surface colour,
// a header over a body that scrolls and, when there is one, a footer that
// stays in view; as tall as the whole form but at most a share of the window.
#pragma once

#include <optional>

#include "ui/card.h"
#include "widgets/form_heading.h"

class QVBoxLayout;

class FormDialogCard : public ui::Card {
  Q_OBJECT
 public:
  FormDialogCard(const QString& name, int width, QWidget* parent = nullptr);

  QSize sizeHint() const override;
  bool hasHeightForWidth() const override { return false; }

 protected:
  // Puts `header_` (with a thin line under it when `headerLine`) above
  // `body_` in a scroll area named `scrollName`, and `footer_`, when set,
  // below it, with a line over it while the body scrolls.
  void placeParts(const QString& scrollName, bool headerLine = false);
  // The compact heading of a dialog, its cross (named `closeName`) closing
  // the dialog; `margins` around it.
  FormHeading* dialogHeading(FormHeading::Params params, const char* closeName, const QMargins& margins);
  // At most this share of the window's height (0.9 unless set).
  void setHeightShare(double share) { heightShare_ = share; }
  // On a mobile width as wide as the window less `margin` on either side.
  void fillOnMobile(int margin);
  // Lays the form out for the window's width class: called when the card
  // first shows and whenever the window crosses into or out of the mobile
  // width; the card keeps its own width meanwhile.
  virtual void arrange(bool mobile);
  // Closes the dialog that holds the card.
  void _close();
  // Whether the card is still in an open dialog.
  bool _isShown() const;

  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

  QWidget* header_ = nullptr;
  QWidget* body_ = nullptr;
  QWidget* footer_ = nullptr;

 private:
  void followWidthClass();
  QWidget* outlineLine();

  int width_;
  double heightShare_ = 0.9;
  std::optional<int> mobileMargin_;
  std::optional<bool> mobile_;  // the class last arranged for
  QWidget* headerLine_ = nullptr;
  QVBoxLayout* outer_;
};
