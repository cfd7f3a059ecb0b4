#pragma once

#include "screens/signup/layouts/signup_layout_base.h"

// The sign-up screen from 850 to below 1200 wide: the form in one card.
class SignupTablet : public SignupLayoutBase {
  Q_OBJECT
 public:
  explicit SignupTablet(QWidget* parent = nullptr);
};
