// The pieces every recovery layout has: the e-mail field that nothing reads,
// the send button that does nothing, and the way back to the sign-in screen.
#pragma once

#include <QString>

class CustomTextField;
class PrimaryButton;
class QWidget;

namespace forgot_password_parts {

CustomTextField* emailField();
PrimaryButton* sendButton(const QString& caption);
// Closes the recovery screen that holds `inside`.
void backToLogin(QWidget* inside);

}  // namespace forgot_password_parts
