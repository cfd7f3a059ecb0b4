#pragma once

#include <QWidget>

// The recovery screen from 1200 wide: the brand panel beside the form.
class ForgotPasswordDesktop : public QWidget {
  Q_OBJECT
 public:
  explicit ForgotPasswordDesktop(QWidget* parent = nullptr);
};
