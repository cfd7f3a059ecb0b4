#pragma once

#include <QWidget>

class Responsive;

// The password-recovery screen, opened above the sign-in screen:
// ForgotPasswordMobile below 850 wide, ForgotPasswordTablet to below 1200,
// ForgotPasswordDesktop from there. It sends nothing.
class ForgotPasswordScreen : public QWidget {
  Q_OBJECT
 public:
  explicit ForgotPasswordScreen(QWidget* parent = nullptr);

  QWidget* layoutShown() const;

 private:
  Responsive* responsive_;
};
