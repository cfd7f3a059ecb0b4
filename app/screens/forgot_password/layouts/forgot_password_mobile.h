#pragma once

#include <QWidget>

// The recovery screen below 850 wide: an app bar with a back arrow over one scrolling column.
class ForgotPasswordMobile : public QWidget {
  Q_OBJECT
 public:
  explicit ForgotPasswordMobile(QWidget* parent = nullptr);
};
