/*
 * Makes the e-mail field and send button that each recovery layout places, each with a fixed
 * object name, and closes the recovery screen for the way back.
 */
#include "screens/forgot_password/layouts/forgot_password_parts.h"

#include "ui/navigator.h"
#include "widgets/custom_text_field.h"
#include "widgets/primary_button.h"

namespace forgot_password_parts {

// Each call makes a new field with no parent, and the caller's layout adopts it. The object name
// is the same in every layout.
CustomTextField* emailField() {
  auto* field = new CustomTextField({.label = "Email Address",
                                     .hint = "admin@toravin.example",
                                     .leadingIcon = "mail_outline",
                                     .keyboardType = CustomTextField::KeyboardType::EmailAddress});
  field->setObjectName("emailField");
  return field;
}

PrimaryButton* sendButton(const QString& caption) {
  // Enabled, yet no recovery request exists to send.
  auto* button = new PrimaryButton({.label = caption, .onPressed = [] {}});
  button->setObjectName("sendButton");
  return button;
}

// Does nothing when no navigator is found above `inside`. Otherwise it asks that navigator to
// close the route holding `inside`, which uncovers the sign-in screen beneath.
void backToLogin(QWidget* inside) {
  if (auto* nav = ui::Navigator::of(inside)) nav->closeRouteOf(inside);
}

}  // namespace forgot_password_parts
