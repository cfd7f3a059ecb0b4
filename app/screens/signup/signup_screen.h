#pragma once

#include <QWidget>

class Responsive;

// The sign-up screen, opened above the sign-in screen: SignupMobile below 850
// wide, SignupTablet to below 1200, SignupDesktop from there.
class SignupScreen : public QWidget {
  Q_OBJECT
 public:
  explicit SignupScreen(QWidget* parent = nullptr);

  QWidget* layoutShown() const;

 private:
  Responsive* responsive_;
};
