#pragma once

#include "screens/login/layouts/login_layout_base.h"

// The sign-in screen from 850 to below 1200 wide: the form in one card.
class LoginTablet : public LoginLayoutBase {
  Q_OBJECT
 public:
  explicit LoginTablet(QWidget* parent = nullptr);
};
