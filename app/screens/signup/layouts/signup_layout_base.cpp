/*
 * Builds the sign-up form shared by every layout and runs registration. Four text controllers hold
 * the field texts. The register button starts _signup, which checks them, asks the auth provider
 * to sign up, and on success shows a message and closes the route through the navigator.
 * _errorMessage and _isLoading mirror what the error box and the button show, and each is set only
 * through _setError and _setLoading.
 */
#include "screens/signup/layouts/signup_layout_base.h"

#include <QPointer>
#include <QVBoxLayout>

#include "core/providers/auth_provider.h"
#include "screens/auth/auth_layouts.h"
#include "ui/form_focus.h"
#include "ui/navigator.h"
#include "ui/snack_bar.h"
#include "widgets/custom_text_field.h"
#include "widgets/form_error_box.h"
#include "widgets/primary_button.h"

SignupLayoutBase::SignupLayoutBase(bool titleAtStart, QWidget* parent) : QWidget(parent) {
  ui::focusFirstFieldOnShow(this);
  _nameController = new ui::TextController(this);
  _emailController = new ui::TextController(this);
  _passwordController = new ui::TextController(this);
  _confirmPasswordController = new ui::TextController(this);

  form_ = new QWidget(this);
  QVBoxLayout* column = auth_layouts::formColumn(form_);
  column->addWidget(auth_layouts::titleBlock("Create Account", "Register a new clinic admin", titleAtStart));
  column->addSpacing(8);
  errorBox_ = new FormErrorBox(form_);
  column->addWidget(errorBox_);
  // Eight bullet characters, used as the hint for both password fields.
  const QString dots(8, QChar(0x2022));
  struct Field {
    const char* name;
    CustomTextField::Params params;
  };
  const Field fields[] = {
      {"nameField",
       {.label = "Full Name",
        .hint = "Dr. Sarah Malik",
        .leadingIcon = "person_outline",
        .controller = _nameController}},
      {"emailField",
       {.label = "Email Address",
        .hint = "admin@toravin.example",
        .leadingIcon = "mail_outline",
        .controller = _emailController,
        .keyboardType = CustomTextField::KeyboardType::EmailAddress}},
      {"passwordField",
       {.label = "Password",
        .hint = dots,
        .leadingIcon = "lock_outline",
        .isPassword = true,
        .controller = _passwordController}},
      {"confirmPasswordField",
       {.label = "Confirm Password",
        .hint = dots,
        .leadingIcon = "lock_outline",
        .isPassword = true,
        .controller = _confirmPasswordController}},
  };
  // The fields are parented to the form and not stored; their texts are read back through the
  // controllers they carry.
  for (const Field& field : fields) {
    auto* widget = new CustomTextField(field.params, form_);
    widget->setObjectName(field.name);
    column->addWidget(widget);
  }
  column->addSpacing(8);
  // The lambda starts _signup and does not keep the returned task.
  register_ = new PrimaryButton({.label = "Register Account", .onPressed = [this] { _signup(); }}, form_);
  register_->setObjectName("registerButton");
  column->addWidget(register_);
  column->addWidget(auth_layouts::linkLine(
      "Already have an account? ", "Sign In", [this] { _close(); }, "signInLink"));
}

void SignupLayoutBase::_setError(std::optional<QString> message) {
  _errorMessage = std::move(message);
  // Clearing the error hands the box an empty string.
  errorBox_->showMessage(_errorMessage.value_or(QString()));
}

void SignupLayoutBase::_setLoading(bool loading) {
  _isLoading = loading;
  register_->setLoading(loading);
}

void SignupLayoutBase::_close() {
  // With no navigator above this widget, nothing closes.
  if (auto* nav = ui::Navigator::of(this)) nav->closeRouteOf(this);
}

QCoro::Task<> SignupLayoutBase::_signup() {
  // A second press during a request returns at once.
  if (_isLoading) co_return;
  _setError(std::nullopt);
  const QString name = _nameController->text().trimmed();
  const QString email = _emailController->text().trimmed();
  // Passwords are not trimmed, so surrounding spaces count both in the match and in the request.
  const QString password = _passwordController->text();
  const QString confirmation = _confirmPasswordController->text();
  // Emptiness is checked first: a password of "abc" with an empty confirmation reports missing
  // fields, not a mismatch.
  if (name.isEmpty() || email.isEmpty() || password.isEmpty() || confirmation.isEmpty()) {
    _setError(QStringLiteral("Please fill in all fields"));
    co_return;
  }
  if (password != confirmation) {
    _setError(QStringLiteral("Passwords do not match"));
    co_return;
  }
  _setLoading(true);
  // The screen may be closed while the request runs; a null pointer after the await means no
  // member may be touched.
  QPointer<SignupLayoutBase> self(this);
  const bool registered = co_await state::read(authProvider).signup(name, email, password);
  if (!self) co_return;
  _setLoading(false);
  if (!registered) {
    // The provider's own error is shown when it has one, otherwise a generic message.
    _setError(state::read(authProvider).state().error.value_or(QStringLiteral("Registration failed")));
    co_return;
  }
  // Every layout, the desktop one too: the new account is not signed in, so
  // back to the sign-in screen. The message belongs to the window and
  // outlives this screen.
  ui::showSnackBar(this, QStringLiteral("Registration successful. Please login."));
  _close();
}
