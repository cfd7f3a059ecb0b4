/*
 * Builds, in form_, everything the three sign-in layouts share; each subclass then places it with
 * commonForm(). Two TextControllers hold the field texts, and the demo chips write into them.
 * Sign-in runs as a coroutine: _login checks the input, awaits authProvider's login, and then
 * either enters the main layout or shows the error. _setLoading and _setError keep the busy flag
 * and the message in step with the button and the error box.
 */
#include "screens/login/layouts/login_layout_base.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QVBoxLayout>

#include "core/providers/auth_provider.h"
#include "core/providers/demo_accounts.h"
#include "screens/auth/auth_layouts.h"
#include "screens/forgot_password/forgot_password_screen.h"
#include "screens/signup/signup_screen.h"
#include "toravin_admin_app.h"
#include "ui/card.h"
#include "ui/chip.h"
#include "ui/flow_layout.h"
#include "ui/form_focus.h"
#include "ui/icon_view.h"
#include "ui/navigator.h"
#include "ui/text_button.h"
#include "ui/text_label.h"
#include "widgets/custom_text_field.h"
#include "widgets/form_error_box.h"
#include "widgets/primary_button.h"

namespace {

// The outlined, full-width button of the instant demo mode.
ui::InkWell* makeDemoModeButton(QWidget* parent) {
  // A fixed vertical policy with a 52-px minimum keeps the button one row high while it stretches
  // across the form. The stretches on both sides centre the icon and the caption.
  auto* button = new ui::InkWell(parent);
  button->setObjectName("demoModeButton");
  button->setCornerRadius(12);
  button->setBorder(ui::primaryTextColor(), 1.5);
  button->setInkColor(ui::primaryColor());
  button->setMinimumHeight(52);
  button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  auto* row = new QHBoxLayout(button);
  row->setContentsMargins(16, 0, 16, 0);
  row->setSpacing(10);
  row->addStretch(1);
  row->addWidget(new ui::IconView("explore", 20, ui::primaryTextColor(), button));
  row->addWidget(
      new ui::TextLabel("Explore Clinic (Instant Demo Mode)", {15, QFont::DemiBold}, ui::primaryTextColor(), button));
  row->addStretch(1);
  return button;
}

}  // namespace

LoginLayoutBase::LoginLayoutBase(const Texts& texts, QWidget* parent) : QWidget(parent) {
  ui::focusFirstFieldOnShow(this);
  const std::vector<DemoAccount>& accounts = demoAccounts();
  // The field starts with the first demo account's e-mail when one exists, and empty otherwise.
  // The password always starts empty.
  _emailController = new ui::TextController(accounts.empty() ? QString() : accounts.front().email, this);
  _passwordController = new ui::TextController(this);

  // form_ is parented to this base for now. It moves when a subclass adds commonForm() to its own
  // layout, because adding a widget to a layout reparents it.
  form_ = new QWidget(this);
  QVBoxLayout* column = auth_layouts::formColumn(form_);
  // _buildDemoBox returns null when there are no demo accounts, which leaves the box out.
  if (QWidget* demo = _buildDemoBox(texts.demoCaption)) column->addWidget(demo);
  errorBox_ = new FormErrorBox(form_);
  column->addWidget(errorBox_);

  // Clears the error only while a message is set, so typing with no error shown leaves the error
  // box alone.
  const auto hideError = [this](const QString&) {
    if (_errorMessage) _setError(std::nullopt);
  };
  email_ = new CustomTextField({.label = "Email Address",
                                .hint = "doctor@toravin.example",
                                .leadingIcon = "mail_outline",
                                .controller = _emailController,
                                .keyboardType = CustomTextField::KeyboardType::EmailAddress,
                                .onChanged = hideError},
                               form_);
  email_->setObjectName("emailField");
  column->addWidget(email_);
  // onSubmitted calls _login, so pressing Enter in the password field signs in just as the button
  // does.
  password_ = new CustomTextField({.label = "Password",
                                   .hint = QString(8, QChar(0x2022)),
                                   .leadingIcon = "lock_outline",
                                   .isPassword = true,
                                   .controller = _passwordController,
                                   .onChanged = hideError,
                                   .onSubmitted = [this](const QString&) { _login(); }},
                                  form_);
  password_->setObjectName("passwordField");
  column->addWidget(password_);

  ui::TextButton* forgot = auth_layouts::link(
      "Forgot Password?",
      [this] {
        // Does nothing when no navigator holds this layout. The pushed screen sits above the
        // sign-in screen.
        if (auto* nav = ui::Navigator::of(this)) nav->push(new ForgotPasswordScreen());
      },
      form_);
  forgot->setObjectName("forgotPasswordLink");
  column->addWidget(forgot, 0, Qt::AlignRight);

  // Both this button and Enter in the password field go through _login, whose busy check blocks a
  // second request while one is pending.
  signIn_ = new PrimaryButton({.label = texts.signInCaption, .onPressed = [this] { _login(); }}, form_);
  signIn_->setObjectName("signInButton");
  column->addWidget(signIn_);
  demoMode_ = makeDemoModeButton(form_);
  connect(demoMode_, &ui::InkWell::clicked, this, [this] { _loginAsDemo(); });
  column->addWidget(demoMode_);
  column->addSpacing(8);
  column->addWidget(auth_layouts::linkLine(
      "Don't have an account? ", "Sign Up",
      [this] {
        if (auto* nav = ui::Navigator::of(this)) nav->push(new SignupScreen());
      },
      "signUpLink"));
}

// Shows chips for at most the first two accounts. For example, with three accounts configured,
// only accounts[0] and accounts[1] get chips.
QWidget* LoginLayoutBase::_buildDemoBox(const QString& caption) {
  const std::vector<DemoAccount>& accounts = demoAccounts();
  // Without configured accounts there is nothing to fill in: no box.
  if (accounts.empty()) return nullptr;
  auto* box = new ui::Card(form_);
  box->setObjectName("demoBox");
  box->setCornerRadius(12);
  box->setFill(ui::primaryAt(0.08));
  box->setBorder(ui::primaryAt(0.3), 1);
  auto* column = new QVBoxLayout(box);
  column->setContentsMargins(16, 14, 16, 14);
  column->setSpacing(10);
  auto* head = new QHBoxLayout();
  head->setSpacing(8);
  head->addWidget(new ui::IconView("key", 18, ui::primaryTextColor(), box));
  head->addWidget(new ui::TextLabel(caption, {13, QFont::DemiBold}, ui::primaryTextColor(), box), 1);
  column->addLayout(head);
  auto* chips = new QWidget(box);
  auto* flow = new ui::FlowLayout(chips, 8, 8);
  for (size_t i = 0; i < accounts.size() && i < 2; ++i) {
    // The account is copied by value, so the click lambda keeps its own e-mail and password.
    const DemoAccount account = accounts[i];
    auto* chip = new ui::Chip(account.email, "person", chips);
    chip->setObjectName("demoChip");
    chip->setFill([](const ui::ThemeData& t) { return t.colorScheme.surface; });
    chip->setBorder(ui::primaryAt(0.35), 1);
    chip->setForeground(ui::primaryTextColor());
    // A click fills both fields and clears any error, but does not sign in.
    connect(chip, &ui::InkWell::clicked, this, [this, account] {
      _emailController->setText(account.email);
      _passwordController->setText(account.password);
      _setError(std::nullopt);
    });
    flow->addWidget(chip);
    // chips_ keeps the chips so that demoChips() can return them.
    chips_ << chip;
  }
  column->addWidget(chips);
  return box;
}

// A nullopt clears the box by showing an empty string.
void LoginLayoutBase::_setError(std::optional<QString> message) {
  _errorMessage = std::move(message);
  errorBox_->showMessage(_errorMessage.value_or(QString()));
}

void LoginLayoutBase::_setLoading(bool loading) {
  _isLoading = loading;
  signIn_->setLoading(loading);
}

// Hands the navigator that holds this layout to the app's showSignedIn.
void LoginLayoutBase::_enterMainLayout() { ToravinAdminApp::showSignedIn(ui::Navigator::of(this)); }

QCoro::Task<> LoginLayoutBase::_login() {
  // Returns at once while a request is pending.
  if (_isLoading) co_return;
  _setError(std::nullopt);
  _setLoading(true);
  const QString email = _emailController->text().trimmed();
  const QString password = _passwordController->text();
  // The busy state is turned on before this check, so it is turned off again on this early exit.
  if (email.isEmpty() || password.isEmpty()) {
    _setError(QStringLiteral("Please enter both email and password"));
    _setLoading(false);
    co_return;
  }
  // The layout may be destroyed while the login is awaited. If so, the QPointer becomes null and
  // nothing after the await touches the freed members.
  QPointer<LoginLayoutBase> self(this);
  const bool signedIn = co_await state::read(authProvider).login(email, password);
  if (!self) co_return;
  _setLoading(false);
  if (signedIn) {
    _enterMainLayout();
    co_return;
  }
  // Shows the provider's error text when it has one, and the fixed message otherwise.
  _setError(state::read(authProvider).state().error.value_or(QStringLiteral("Invalid email or password")));
}

// Signs in as the provider's demo user without reading the fields, then enters the main layout
// once the call finishes.
QCoro::Task<> LoginLayoutBase::_loginAsDemo() {
  _setLoading(true);
  QPointer<LoginLayoutBase> self(this);
  co_await state::read(authProvider).loginAsDemoUser();
  if (!self) co_return;
  _setLoading(false);
  _enterMainLayout();
}
