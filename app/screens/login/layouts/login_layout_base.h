// What the three sign-in layouts share: their state (the two fields' texts,
// the error message, the busy flag), the form from the demo box to the
// sign-up line, the sign-in and the instant demo mode.
#pragma once

#include <optional>

#include <QList>
#include <QWidget>
#include <QCoro/QCoroTask>

#include "ui/text_controller.h"

class CustomTextField;
class FormErrorBox;
class PrimaryButton;
namespace ui {
class Chip;
class InkWell;
}  // namespace ui

class LoginLayoutBase : public QWidget {
  Q_OBJECT
 public:
  struct Texts {
    QString demoCaption;
    QString signInCaption;
  };

  std::optional<QString> errorMessage() const { return _errorMessage; }
  bool isLoading() const { return _isLoading; }
  CustomTextField* emailField() const { return email_; }
  CustomTextField* passwordField() const { return password_; }
  PrimaryButton* signInButton() const { return signIn_; }
  ui::InkWell* demoModeButton() const { return demoMode_; }
  QList<ui::Chip*> demoChips() const { return chips_; }

 protected:
  LoginLayoutBase(const Texts& texts, QWidget* parent);
  // The common part of the form, for the layout to place.
  QWidget* commonForm() const { return form_; }

 private:
  QCoro::Task<> _login();
  QCoro::Task<> _loginAsDemo();
  void _setError(std::optional<QString> message);
  void _setLoading(bool loading);
  void _enterMainLayout();
  QWidget* _buildDemoBox(const QString& caption);

  ui::TextController* _emailController;
  ui::TextController* _passwordController;
  std::optional<QString> _errorMessage;
  bool _isLoading = false;

  QWidget* form_;
  FormErrorBox* errorBox_;
  CustomTextField* email_;
  CustomTextField* password_;
  PrimaryButton* signIn_;
  ui::InkWell* demoMode_;
  QList<ui::Chip*> chips_;
};
