#pragma once

#include <QWidget>

class Responsive;

// The sign-in screen: LoginMobile below 850 wide, LoginTablet to below 1200,
// LoginDesktop from there; a new layout starts afresh.
class LoginScreen : public QWidget {
  Q_OBJECT
 public:
  explicit LoginScreen(QWidget* parent = nullptr);

  // The layout shown now.
  QWidget* layoutShown() const;

 private:
  Responsive* responsive_;
};
