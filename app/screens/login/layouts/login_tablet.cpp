/*
 * Builds the medium sign-in layout: a logo above LoginLayoutBase's shared form, wrapped in one
 * card by auth_layouts::tabletCard. The base receives the demo caption and the sign-in label.
 */
#include "screens/login/layouts/login_tablet.h"

#include <QVBoxLayout>

#include "screens/auth/auth_layouts.h"
#include "widgets/logo_header.h"

LoginTablet::LoginTablet(QWidget* parent)
    : LoginLayoutBase({"Demo Admin Login (Click to Fill):", "Sign In to Clinic"}, parent) {
  setObjectName("loginTablet");
  auto* form = new QWidget();
  QVBoxLayout* column = auth_layouts::formColumn(form);
  column->addWidget(new LogoHeader(80), 0, Qt::AlignHCenter);
  column->addSpacing(16);
  column->addWidget(commonForm());
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->addWidget(auth_layouts::tabletCard(form));
}
