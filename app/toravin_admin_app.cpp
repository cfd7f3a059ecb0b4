#include "toravin_admin_app.h"

#include <QVBoxLayout>

#include "core/providers/auth_provider.h"
#include "core/providers/theme_provider.h"
#include "core/services/toast_hub.h"
#include "screens/login/login_screen.h"
#include "screens/main_layout/main_layout.h"
#include "theme/app_theme.h"
#include "ui/navigator.h"
#include "ui/progress_indicator.h"
#include "ui/toast.h"

namespace {

QWidget* progressPage() {
  auto* page = new QWidget();
  page->setObjectName("sessionCheckPage");
  auto* layout = new QVBoxLayout(page);
  layout->addWidget(new ui::CircularProgressIndicator(page), 0, Qt::AlignCenter);
  return page;
}

ui::ToastOptions toolkitToast(const ToastNotice& notice) {
  const ui::ToastType type = notice.kind == ToastKind::Success ? ui::ToastType::Success
                             : notice.kind == ToastKind::Error ? ui::ToastType::Error
                                                               : ui::ToastType::Info;
  return {.type = type,
          .style = notice.look == ToastLook::Filled ? ui::ToastStyle::Filled : ui::ToastStyle::Flat,
          .title = notice.title,
          .description = notice.description,
          .autoCloseMs = notice.autoCloseMs,
          .animationMs = notice.animationMs};
}

// The holders' and services' toasts reach the window's toast layer. Made once
// as this library loads, so screens shown without the root (tests, tools)
// get them as well.
[[maybe_unused]] const bool kToastsForwarded = [] {
  QObject::connect(&ToastHub::instance(), &ToastHub::raised, &ui::Toasts::instance(),
                   [](const ToastNotice& notice) { ui::Toasts::show(toolkitToast(notice)); });
  return true;
}();

}  // namespace

ToravinAdminApp::ToravinAdminApp(QWidget* parent) : ui::AppFrame(parent) {
  setObjectName("toravinAdminApp");
  setTitle(kTitle);
  setThemes(&AppTheme::lightTheme, &AppTheme::darkTheme);
  state::watch(this, authProvider, [this](const AuthState&) { rebuild(); });
  state::watch(this, themeProvider, [this](const AppThemeMode&) { rebuild(); });
  rebuild();
}

void ToravinAdminApp::rebuild() {
  setThemeMode(AppTheme::toolkitMode(state::read(themeProvider).state()));
  const AuthState& auth = state::read(authProvider).state();
  const HomeKind wanted = auth.isInitializing ? HomeKind::Progress : auth.isLoggedIn ? HomeKind::Main : HomeKind::Login;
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

void ToravinAdminApp::showSignedIn(ui::Navigator* navigator) {
  if (navigator) navigator->replaceAll<MainLayout>();
}

void ToravinAdminApp::showSignedOut(ui::Navigator* navigator) {
  if (navigator) navigator->replaceAll<LoginScreen>();
}
