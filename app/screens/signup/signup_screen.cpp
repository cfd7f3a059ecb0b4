/*
 * Hosts a Responsive widget that builds the mobile, tablet or desktop sign-up layout from its
 * three factories, filling the screen without margins.
 */
#include "screens/signup/signup_screen.h"

#include <QVBoxLayout>

#include "screens/signup/layouts/signup_desktop.h"
#include "screens/signup/layouts/signup_mobile.h"
#include "screens/signup/layouts/signup_tablet.h"
#include "widgets/responsive.h"

SignupScreen::SignupScreen(QWidget* parent) : QWidget(parent) {
  setObjectName("signupScreen");
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  responsive_ = new Responsive([] { return new SignupMobile(); }, [] { return new SignupTablet(); },
                               [] { return new SignupDesktop(); });
  layout->addWidget(responsive_);
}

// Whichever layout Responsive holds at the moment.
QWidget* SignupScreen::layoutShown() const { return responsive_->child(); }
