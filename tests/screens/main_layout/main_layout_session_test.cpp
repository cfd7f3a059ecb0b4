// Log-out and the dark-mode switch of the main layout, through the root, with
// the session kept in the real secret service and the preferences store.
#include <memory>
#include <optional>

#include <QTest>
#include <qcoro/qcorotask.h>

#include "core/providers/auth_provider.h"
#include "core/providers/theme_provider.h"
#include "event_barriers.h"
#include "headless_engine.h"
#include "screens/login/login_screen.h"
#include "screens/main_layout/main_layout.h"
#include "screens/main_layout/widgets/sidebar_menu.h"
#include "storage_fixture.h"
#include "toravin_admin_app.h"
#include "ui/icon_view.h"
#include "ui/navigator.h"
#include "ui/toggle_switch.h"

using namespace storage_fixture;

class MainLayoutSessionTest : public QObject {
  Q_OBJECT

  std::optional<HeadlessEngine> _engine;
  std::optional<state::Container> _container;
  std::unique_ptr<ToravinAdminApp> _app;

  // The root at `width`, signed in with the demo mode: the main layout shows.
  MainLayout* signedIn(int width) {
    _container.emplace();
    state::Container::setCurrent(&*_container);
    _app = std::make_unique<ToravinAdminApp>();
    _app->resize(width, 800);
    _app->show();
    AuthNotifier& auth = state::read(authProvider);
    [&] { QTRY_VERIFY(!auth.state().isInitializing); }();
    QCoro::waitFor(auth.loginAsDemoUser());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return qobject_cast<MainLayout*>(_app->home());
  }

  static void click(QWidget* widget) { QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center()); }

 private slots:
  void initTestCase() {
    _engine.emplace();
    QVERIFY(_engine->ok());
    QVERIFY2(setSecure(std::nullopt), "the secret service is not reachable");
  }

  void init() {
    QVERIFY(setSecure(std::nullopt));
    clearPreferences();
  }

  void cleanup() {
    _app.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    state::Container::setCurrent(nullptr);
    _container.reset();
  }

  void cleanupTestCase() {
    setSecure(std::nullopt);
    clearPreferences();
    _engine.reset();
  }

  void logoutReturnsToTheSignInScreen_data() {
    QTest::addColumn<int>("width");
    QTest::addColumn<QString>("button");
    QTest::newRow("sidebar entry") << 1400 << "sidebarLogout";
    QTest::newRow("app bar button") << 1000 << "appBarLogout";
  }

  void logoutReturnsToTheSignInScreen() {
    QFETCH(int, width);
    QFETCH(QString, button);
    MainLayout* layout = signedIn(width);
    QVERIFY(layout);
    QVERIFY(secure().has_value());
    QVERIFY(hasPreference("user_data"));

    AuthNotifier& auth = state::read(authProvider);
    int changes = 0;
    connect(&auth, &state::NotifierBase::changed, this, [&] { ++changes; });
    QWidget* logout = layout->findChild<QWidget*>(button);
    QVERIFY(logout);
    // The second press lands while the first log-out still waits for the store.
    click(logout);
    click(logout);
    QTRY_VERIFY(qobject_cast<LoginScreen*>(_app->home()));
    // The store answers in order: a second log-out would have asked it before
    // this read, so its answer, and the state change after it, came first.
    QCOMPARE(secure(), std::nullopt);
    QVERIFY(barrier::passPostedEvents());
    QCOMPARE(changes, 1);
    QVERIFY(!auth.state().isLoggedIn);
    QVERIFY(!auth.state().isInitializing);
    QCOMPARE(_app->navigator()->depth(), 0);
    QCOMPARE(_app->homeKind(), ToravinAdminApp::HomeKind::Login);
    QVERIFY(!hasPreference("user_data"));
    QVERIFY(!hasPreference("auth_token"));
    // Back leads nowhere: nothing lies beneath the sign-in screen.
    QVERIFY(!_app->navigator()->back());
  }

  void darkModeSwitchStoresTheChoice() {
    MainLayout* layout = signedIn(1400);
    QVERIFY(layout);
    auto* sidebar = layout->findChild<SidebarMenu*>();
    ui::ToggleSwitch* toggle = sidebar->darkModeSwitch();
    // No stored choice: the mode follows the system and the switch is off.
    QCOMPARE(state::read(themeProvider).state(), AppThemeMode::System);
    QVERIFY(!toggle->isChecked());

    struct Step {
      AppThemeMode mode;
      qlonglong stored;
      bool dark;
    };
    for (const Step step : {Step{AppThemeMode::Dark, 2, true}, Step{AppThemeMode::Light, 1, false}}) {
      click(toggle);
      QCOMPARE(state::read(themeProvider).state(), step.mode);
      QTRY_COMPARE(preference("theme_mode").toLongLong(), step.stored);
      QCOMPARE(toggle->isChecked(), step.dark);
      QCOMPARE(ui::Theme::current().isDark(), step.dark);
      QCOMPARE(sidebar->findChild<ui::IconView*>("darkModeIcon")->name(), step.dark ? "dark_mode" : "light_mode");
      QCOMPARE(_app->home(), layout);  // the theme does not rebuild the layout
    }
  }
};

QTEST_MAIN(MainLayoutSessionTest)
#include "main_layout_session_test.moc"
