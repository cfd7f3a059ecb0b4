/*
 * Builds the desktop sign-up as one row without margins: a brand panel with a two-line heading and
 * a tagline beside the form that SignupLayoutBase made.
 */
#include "screens/signup/layouts/signup_desktop.h"

#include <QHBoxLayout>

#include "screens/auth/auth_layouts.h"

// false keeps the form's title centred rather than at the start edge.
SignupDesktop::SignupDesktop(QWidget* parent) : SignupLayoutBase(false, parent) {
  setObjectName("signupDesktop");
  QWidget* brand = auth_layouts::brandPanel(
      80, auth_layouts::brandTexts("Join Premium Dental\nManagement",
                                   "Create your admin account to streamline patient appointments\n"
                                   "and take control of your clinic operations."));
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->addWidget(auth_layouts::splitPanels(brand, commonForm(), 6, 5));
}
