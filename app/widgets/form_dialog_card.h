// The card of a form shown in a modal dialog: rounded, on the surface colour,
// a header over a body that scrolls and, when there is one, a footer that
// stays in view; as tall as the whole form but at most a share of the window.
// Tab runs through header, body and footer in that order, and Enter in a
// single-line field or a picker presses the form's main action.
#pragma once

#include <optional>

#include <QPointer>

#include "ui/card.h"
#include "widgets/form_heading.h"

class PrimaryButton;
class QLayout;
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
  // The form's actions (`actions`, holding `mainAction`), placed by
  // `placeParts` in a footer that stays in view, `margins` around them.
  void setActions(QLayout* actions, PrimaryButton* mainAction, const QMargins& margins = {24, 12, 24, 24});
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
  void keyPressEvent(QKeyEvent* event) override;

  QWidget* header_ = nullptr;
  QWidget* body_ = nullptr;
  QWidget* footer_ = nullptr;

 private:
  void followWidthClass();
  QWidget* outlineLine();
  void orderTabs();

  int width_;
  double heightShare_ = 0.9;
  std::optional<int> mobileMargin_;
  std::optional<bool> mobile_;  // the class last arranged for
  QWidget* headerLine_ = nullptr;
  QVBoxLayout* outer_;
  QLayout* actions_ = nullptr;
  QMargins actionMargins_;
  QPointer<PrimaryButton> mainAction_;
};
