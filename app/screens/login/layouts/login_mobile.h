#pragma once

#include "screens/login/layouts/login_layout_base.h"

// The sign-in screen below 850 wide: one scrolling column.
class LoginMobile : public LoginLayoutBase {
  Q_OBJECT
 public:
  explicit LoginMobile(QWidget* parent = nullptr);
};
