/*
 * Builds the narrow sign-in layout: a logo, a title and LoginLayoutBase's shared form in one
 * column, wrapped by auth_layouts::mobileColumn. The base receives tap-worded captions for the
 * demo box and the sign-in button.
 */
#include "screens/login/layouts/login_mobile.h"

#include <QVBoxLayout>

#include "screens/auth/auth_layouts.h"
#include "widgets/logo_header.h"

LoginMobile::LoginMobile(QWidget* parent)
    : LoginLayoutBase({"Demo Admin Login (Tap to Fill):", "Sign In to Portal"}, parent) {
  setObjectName("loginMobile");
  auto* form = new QWidget();
  QVBoxLayout* column = auth_layouts::formColumn(form);
  column->addWidget(new LogoHeader(70), 0, Qt::AlignHCenter);
  column->addSpacing(8);
  column->addWidget(auth_layouts::titleBlock("Clinic Login", "Enter details to access your portal", true, 28));
  column->addSpacing(8);
  column->addWidget(commonForm());
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->addWidget(auth_layouts::mobileColumn(form));
}
