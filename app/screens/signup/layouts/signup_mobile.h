#pragma once

#include "screens/signup/layouts/signup_layout_base.h"

// The sign-up screen below 850 wide: one scrolling column.
class SignupMobile : public SignupLayoutBase {
  Q_OBJECT
 public:
  explicit SignupMobile(QWidget* parent = nullptr);
};
