// What the three sign-up layouts share: their state (four fields' texts, the
// error message, the busy flag), the form from the title to the sign-in line,
// and the registration.
#pragma once

#include <optional>

#include <QWidget>
#include <QCoro/QCoroTask>

#include "ui/text_controller.h"

class CustomTextField;
class FormErrorBox;
class PrimaryButton;

class SignupLayoutBase : public QWidget {
  Q_OBJECT
 public:
  std::optional<QString> errorMessage() const { return _errorMessage; }
  bool isLoading() const { return _isLoading; }
  PrimaryButton* registerButton() const { return register_; }

 protected:
  // `titleAtStart`: the title stands at the start edge rather than centred.
  SignupLayoutBase(bool titleAtStart, QWidget* parent);
  QWidget* commonForm() const { return form_; }

 private:
  QCoro::Task<> _signup();
  void _setError(std::optional<QString> message);
  void _setLoading(bool loading);
  void _close();

  ui::TextController* _nameController;
  ui::TextController* _emailController;
  ui::TextController* _passwordController;
  ui::TextController* _confirmPasswordController;
  std::optional<QString> _errorMessage;
  bool _isLoading = false;

  QWidget* form_;
  FormErrorBox* errorBox_;
  PrimaryButton* register_;
};
