/*
 * Shows the forgot-password page through a Responsive widget that holds mobile, tablet and desktop
 * layouts.
 */
#include "screens/forgot_password/forgot_password_screen.h"

#include <QVBoxLayout>

#include "screens/forgot_password/layouts/forgot_password_desktop.h"
#include "screens/forgot_password/layouts/forgot_password_mobile.h"
#include "screens/forgot_password/layouts/forgot_password_tablet.h"
#include "ui/form_focus.h"
#include "widgets/responsive.h"

ForgotPasswordScreen::ForgotPasswordScreen(QWidget* parent) : QWidget(parent) {
  // The first field of whichever layout is shown gets focus once the screen appears.
  ui::focusFirstFieldOnShow(this);
  setObjectName("forgotPasswordScreen");
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  responsive_ = new Responsive([] { return new ForgotPasswordMobile(); }, [] { return new ForgotPasswordTablet(); },
                               [] { return new ForgotPasswordDesktop(); });
  layout->addWidget(responsive_);
}

// Whichever layout Responsive is currently showing.
QWidget* ForgotPasswordScreen::layoutShown() const { return responsive_->child(); }
