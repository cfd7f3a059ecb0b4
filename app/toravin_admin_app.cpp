#include "toravin_admin_app.h"

#include <QVBoxLayout>

#include "core/app_theme.h"
#include "core/providers/auth_provider.h"
#include "core/providers/theme_provider.h"
#include "screens/login/login_screen.h"
#include "screens/main_layout/main_layout.h"
#include "ui/progress_indicator.h"

namespace {

QWidget* progressPage() {
  auto* page = new QWidget();
  page->setObjectName("sessionCheckPage");
  auto* layout = new QVBoxLayout(page);
  layout->addWidget(new ui::CircularProgressIndicator(page), 0, Qt::AlignCenter);
  return page;
}

}  // namespace

ToravinAdminApp::ToravinAdminApp(QWidget* parent) : ui::AppFrame(parent) {
  setObjectName("toravinAdminApp");
  setTitle(kTitle);
  setThemes(AppTheme::lightTheme(), AppTheme::darkTheme());
  state::watch(this, authProvider, [this](const AuthState&) { rebuild(); });
  state::watch(this, themeProvider, [this](const ui::ThemeMode&) { rebuild(); });
  rebuild();
}

void ToravinAdminApp::rebuild() {
  setThemeMode(state::read(themeProvider).state());
  const AuthState& auth = state::read(authProvider).state();
  const HomeKind wanted = auth.isInitializing ? HomeKind::Progress
                          : auth.isLoggedIn   ? HomeKind::Main
                                              : HomeKind::Login;
  // Only a change of screen replaces the home view, so its local state lives
  // across unrelated changes of the session state (an error text, say).
  if (wanted == homeKind_) return;
  homeKind_ = wanted;
  switch (wanted) {
    case HomeKind::Progress: setHome(progressPage()); break;
    case HomeKind::Main: setHome(new MainLayout()); break;
    case HomeKind::Login: setHome(new LoginScreen()); break;
    case HomeKind::None: break;
  }
}
