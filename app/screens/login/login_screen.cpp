#include "screens/login/login_screen.h"

#include <QVBoxLayout>

#include "screens/login/layouts/login_desktop.h"
#include "screens/login/layouts/login_mobile.h"
#include "screens/login/layouts/login_tablet.h"
#include "widgets/responsive.h"

LoginScreen::LoginScreen(QWidget* parent) : QWidget(parent) {
  setObjectName("loginScreen");
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  // Made without a parent: the first layout is made once the width is known.
  responsive_ = new Responsive([] { return new LoginMobile(); }, [] { return new LoginTablet(); },
                               [] { return new LoginDesktop(); });
  layout->addWidget(responsive_);
}

QWidget* LoginScreen::layoutShown() const { return responsive_->child(); }
