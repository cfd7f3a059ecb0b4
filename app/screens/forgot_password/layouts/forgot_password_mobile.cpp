/*
 * Builds the narrow recovery layout as a fixed 56-px bar holding a back arrow, above a scrolling
 * form column. The form adds a logo header, a title and a "Remember password?" line around the
 * shared e-mail field and send button. Both the arrow and the Login link call
 * forgot_password_parts::backToLogin, which closes the recovery screen.
 */
#include "screens/forgot_password/layouts/forgot_password_mobile.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "screens/auth/auth_layouts.h"
#include "screens/forgot_password/layouts/forgot_password_parts.h"
#include "ui/icon_button.h"
#include "widgets/custom_text_field.h"
#include "widgets/logo_header.h"
#include "widgets/primary_button.h"

ForgotPasswordMobile::ForgotPasswordMobile(QWidget* parent) : QWidget(parent) {
  setObjectName("forgotPasswordMobile");
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  // Zero spacing makes the form column begin right under the bar.
  outer->setSpacing(0);
  // The see-through app bar: only its back arrow.
  auto* bar = new QWidget();
  bar->setFixedHeight(56);
  auto* barRow = new QHBoxLayout(bar);
  barRow->setContentsMargins(4, 0, 4, 0);
  auto* back = new ui::IconButton("arrow_back");
  back->setObjectName("backArrow");
  back->setToolTip("Back");
  connect(back, &ui::InkWell::clicked, this, [this] { forgot_password_parts::backToLogin(this); });
  barRow->addWidget(back);
  // The stretch after the arrow holds the arrow at the left edge of the bar.
  barRow->addStretch(1);
  outer->addWidget(bar);

  auto* form = new QWidget();
  QVBoxLayout* column = auth_layouts::formColumn(form);
  column->addWidget(new LogoHeader(60), 0, Qt::AlignHCenter);
  column->addSpacing(8);
  column->addWidget(auth_layouts::titleBlock(
      "Reset Password", "Enter your email address and we'll send you a link to reset your password.", true, 28));
  column->addSpacing(8);
  column->addWidget(forgot_password_parts::emailField());
  column->addWidget(forgot_password_parts::sendButton("Send Reset Link"));
  column->addWidget(auth_layouts::linkLine(
      "Remember password?", "Login", [this] { forgot_password_parts::backToLogin(this); }, "loginLink"));
  // A stretch of 1 gives the scrolling column all the height left below the 56-px bar.
  outer->addWidget(auth_layouts::mobileColumn(form), 1);
}
