#pragma once

#include "screens/signup/layouts/signup_layout_base.h"

// The sign-up screen from 1200 wide: the brand panel beside the form.
class SignupDesktop : public SignupLayoutBase {
  Q_OBJECT
 public:
  explicit SignupDesktop(QWidget* parent = nullptr);
};
