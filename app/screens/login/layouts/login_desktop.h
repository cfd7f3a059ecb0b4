#pragma once

#include "screens/login/layouts/login_layout_base.h"

// The sign-in screen from 1200 wide: the brand panel beside the form.
class LoginDesktop : public LoginLayoutBase {
  Q_OBJECT
 public:
  explicit LoginDesktop(QWidget* parent = nullptr);
};
