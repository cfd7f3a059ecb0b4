#pragma once

#include <QWidget>

// The recovery screen from 850 to below 1200 wide: the form in one card.
class ForgotPasswordTablet : public QWidget {
  Q_OBJECT
 public:
  explicit ForgotPasswordTablet(QWidget* parent = nullptr);
};
