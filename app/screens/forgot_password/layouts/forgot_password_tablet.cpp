/*
 * Builds the medium recovery layout. A logo, a title, the shared e-mail field and send button, and
 * a centred back link are stacked in one column. auth_layouts::tabletCard then wraps that column
 * as a single card that fills this widget.
 */
#include "screens/forgot_password/layouts/forgot_password_tablet.h"

#include <QVBoxLayout>

#include "screens/auth/auth_layouts.h"
#include "screens/forgot_password/layouts/forgot_password_parts.h"
#include "ui/text_button.h"
#include "widgets/custom_text_field.h"
#include "widgets/logo_header.h"
#include "widgets/primary_button.h"

ForgotPasswordTablet::ForgotPasswordTablet(QWidget* parent) : QWidget(parent) {
  setObjectName("forgotPasswordTablet");
  auto* form = new QWidget();
  QVBoxLayout* column = auth_layouts::formColumn(form);
  column->addWidget(new LogoHeader(80), 0, Qt::AlignHCenter);
  column->addSpacing(8);
  column->addWidget(auth_layouts::titleBlock("Recover Password", "A recovery link will be sent to your email", false));
  column->addSpacing(8);
  column->addWidget(forgot_password_parts::emailField());
  column->addWidget(forgot_password_parts::sendButton("Send Recovery Link"));
  // The link closes the recovery screen through backToLogin. It gets the same object name as the
  // desktop layout's back button.
  ui::TextButton* back = auth_layouts::link("Back to Login", [this] { forgot_password_parts::backToLogin(this); });
  back->setObjectName("backToLogin");
  column->addWidget(back, 0, Qt::AlignHCenter);
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->addWidget(auth_layouts::tabletCard(form));
}
