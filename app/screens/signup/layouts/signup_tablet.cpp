/*
 * Builds the medium sign-up: a logo header above the shared form, both in one column that is set
 * inside the tablet card without outer margins.
 */
#include "screens/signup/layouts/signup_tablet.h"

#include <QVBoxLayout>

#include "screens/auth/auth_layouts.h"
#include "widgets/logo_header.h"

// false centres the title, unlike the mobile layout.
SignupTablet::SignupTablet(QWidget* parent) : SignupLayoutBase(false, parent) {
  setObjectName("signupTablet");
  auto* form = new QWidget();
  QVBoxLayout* column = auth_layouts::formColumn(form);
  column->addWidget(new LogoHeader(80), 0, Qt::AlignHCenter);
  column->addSpacing(8);
  column->addWidget(commonForm());
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->addWidget(auth_layouts::tabletCard(form));
}
