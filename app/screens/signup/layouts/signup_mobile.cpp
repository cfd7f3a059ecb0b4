/*
 * Builds the narrow sign-up: a logo header above the shared form, both in one column that is
 * handed to the mobile container without outer margins.
 */
#include "screens/signup/layouts/signup_mobile.h"

#include <QVBoxLayout>

#include "screens/auth/auth_layouts.h"
#include "widgets/logo_header.h"

// true puts the title at the start edge.
SignupMobile::SignupMobile(QWidget* parent) : SignupLayoutBase(true, parent) {
  setObjectName("signupMobile");
  auto* form = new QWidget();
  QVBoxLayout* column = auth_layouts::formColumn(form);
  column->addWidget(new LogoHeader(70), 0, Qt::AlignHCenter);
  column->addSpacing(8);
  column->addWidget(commonForm());
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->addWidget(auth_layouts::mobileColumn(form));
}
