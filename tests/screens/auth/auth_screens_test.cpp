/*
 * Drives the sign-in, sign-up and recovery screens with real clicks and key presses against a fake
 * backend, and checks what each form shows and which requests reach the backend. Every case gets a
 * fresh state container and backend address in init, and must call startApp itself, since the root
 * reads that address when it is built. login() and openSignup() reach the current layout through
 * the root's home or the navigator's top. Request counts come from the backend's record, filtered
 * by method and path, and are read after barrier::passRequests has been verified.
 */
#include <functional>
#include <QApplication>
#include <QHostAddress>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QTcpServer>
#include <QtTest>

#include "auth_test_support.h"
#include "core/constants/api_constants_testing.h"
#include "core/providers/auth_provider.h"
#include "core/providers/demo_accounts.h"
#include "core/services/storage_service.h"
#include "fake_backend.h"
#include "request_barrier.h"
#include "screens/forgot_password/forgot_password_screen.h"
#include "screens/login/layouts/login_layout_base.h"
#include "screens/login/layouts/login_mobile.h"
#include "screens/login/layouts/login_tablet.h"
#include "screens/login/login_screen.h"
#include "screens/main_layout/main_layout.h"
#include "screens/signup/layouts/signup_layout_base.h"
#include "screens/signup/signup_screen.h"
#include "state/state_container.h"
#include "toravin_admin_app.h"
#include "ui/card.h"
#include "ui/chip.h"
#include "ui/ink_well.h"
#include "ui/navigator.h"
#include "ui/snack_bar.h"
#include "user_actions.h"
#include "widgets/custom_text_field.h"
#include "widgets/form_error_box.h"
#include "widgets/primary_button.h"

using json = nlohmann::ordered_json;

namespace {

// Listening on port 0 lets the system pick a free local port; the listener is closed before
// returning, so the URL names a port with no server behind it, which the "no connection"
// registration row relies on.
QString closedServerUrl() {
  QTcpServer probe;
  probe.listen(QHostAddress::LocalHost, 0);
  const quint16 port = probe.serverPort();
  probe.close();
  return QStringLiteral("http://127.0.0.1:%1").arg(port);
}

// findChild searches all descendants by object name and gives nullptr when none matches, so a
// renamed widget shows up as a null dereference in the caller.
CustomTextField* field(const QWidget* layout, const char* name) { return layout->findChild<CustomTextField*>(name); }

// Defaults to ui::InkWell because the links are looked up this way; callers pass another type,
// such as PrimaryButton, to reach the button's own methods.
template <class W = ui::InkWell>
W* control(const QWidget* layout, const char* name) {
  return layout->findChild<W*>(name);
}

// Clearing first makes the text replace rather than append to any start value, such as the demo
// e-mail the sign-in form is filled with; keyClicks sends key events one by one, as a user's
// typing would.
void type(CustomTextField* f, const QString& text) {
  f->lineEdit()->clear();
  QTest::keyClicks(f->lineEdit(), text);
}

}  // namespace

// backend_ lives for the whole run and is started once in initTestCase; container_ and app_ are
// rebuilt for every case.
class TestAuthScreens : public QObject {
  Q_OBJECT

  FakeBackend backend_;
  // Installed as the current container in init and destroyed in cleanup only after the app, so no
  // screen outlives the state it reads.
  std::unique_ptr<state::Container> container_;
  // Created only by startApp; cases that test a single screen build their own frame with makeFrame
  // instead.
  std::unique_ptr<ToravinAdminApp> app_;

  // The root at `width`, past its session check, showing the sign-in screen.
  void startApp(int width) {
    // The height stays at 900 for every case; only the width picks the layout class.
    app_ = std::make_unique<ToravinAdminApp>();
    app_->resize(width, 900);
    app_->show();
    QVERIFY(QTest::qWaitForWindowExposed(app_.get()));
    // Polls because the root first runs its session check before it settles on the sign-in screen.
    QTRY_VERIFY(qobject_cast<LoginScreen*>(app_->home()));
  }
  // Gives nullptr once home is no longer a LoginScreen, for example after a sign-in has swapped in
  // the main layout.
  LoginLayoutBase* login() const {
    auto* screen = qobject_cast<LoginScreen*>(app_->home());
    return screen ? qobject_cast<LoginLayoutBase*>(screen->layoutShown()) : nullptr;
  }
  int loginRequests() {
    int n = 0;
    // The comparison yields a bool, which adds 0 or 1 to the count.
    for (const auto& r : backend_.requests()) n += r.method == "POST" && r.path == "/api/auth/login";
    return n;
  }
  int registerRequests() {
    int n = 0;
    for (const auto& r : backend_.requests()) n += r.method == "POST" && r.path == "/api/auth/register";
    return n;
  }
  // Pushes the sign-up screen from the sign-in screen and gives its layout.
  SignupLayoutBase* openSignup() {
    // The sign-up screen is read from the navigator straight after the click, so the push is
    // expected to happen synchronously.
    click(control(login(), "signUpLink"));
    auto* screen = qobject_cast<SignupScreen*>(app_->navigator()->top());
    return screen ? qobject_cast<SignupLayoutBase*>(screen->layoutShown()) : nullptr;
  }
  void fillSignup(QWidget* layout, const QStringList& values) {
    // values must hold four entries in this order: name, e-mail, password, confirmation.
    const char* names[] = {"nameField", "emailField", "passwordField", "confirmPasswordField"};
    for (int i = 0; i < 4; ++i) type(field(layout, names[i]), values[i]);
  }

 private slots:
  void initTestCase() {
    registerAppFonts();
    // Two demo accounts are needed because the chip case reads demoAccounts()[1].
    QVERIFY(backend_.start());
    QVERIFY2(demoAccounts().size() >= 2, "the build settings name fewer than two demo accounts");
  }
  void init() {
    // Reset before the address is handed to the app code, so a script or record from an earlier
    // case does not leak in.
    backend_.reset();
    setServerUrlForTesting(backend_.serverUrl());
    container_ = std::make_unique<state::Container>();
    state::Container::setCurrent(container_.get());
  }
  void cleanup() {
    // Order matters: the app goes first, then deferred deletes are flushed so widgets scheduled
    // with deleteLater are gone before the stored session is cleared and the container is
    // destroyed.
    app_.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // A session a case signed in (kept for the run when no store took it)
    // must not greet the next case.
    QCoro::waitFor(StorageService().clearAuthData());
    container_.reset();
    // An empty address undoes the override for whatever runs next.
    setServerUrlForTesting({});
  }

  void eachScreenPicksItsLayoutByWidth_data() {
    QTest::addColumn<int>("screen");
    QTest::addColumn<int>("width");
    QTest::addColumn<QString>("layout");
    const char* kinds[][3] = {{"LoginMobile", "LoginTablet", "LoginDesktop"},
                              {"SignupMobile", "SignupTablet", "SignupDesktop"},
                              {"ForgotPasswordMobile", "ForgotPasswordTablet", "ForgotPasswordDesktop"}};
    const char* screens[] = {"sign-in", "sign-up", "recovery"};
    // Each pair maps a width to a class index (0 mobile, 1 tablet, 2 desktop): 849 and 850 sit on
    // either side of the first boundary, 1199 and 1200 on either side of the second, giving twelve
    // rows over the three screens.
    const std::pair<int, int> widths[] = {{849, 0}, {850, 1}, {1199, 1}, {1200, 2}};
    for (int s = 0; s < 3; ++s) {
      for (auto [width, cls] : widths) {
        QTest::addRow("%s at %d", screens[s], width) << s << width << QString(kinds[s][cls]);
      }
    }
  }
  void eachScreenPicksItsLayoutByWidth() {
    QFETCH(int, screen);
    QFETCH(int, width);
    QFETCH(QString, layout);
    // The frame from makeFrame owns whichever screen setHome receives, so the screens created
    // below need no delete.
    auto frame = makeFrame(width);
    QWidget* shown = nullptr;
    if (screen == 0) {
      auto* s = new LoginScreen();
      frame->setHome(s);
      shown = s->layoutShown();
    } else if (screen == 1) {
      auto* s = new SignupScreen();
      frame->setHome(s);
      shown = s->layoutShown();
    } else {
      auto* s = new ForgotPasswordScreen();
      frame->setHome(s);
      shown = s->layoutShown();
    }
    QVERIFY(shown);
    // The class name from the meta-object must match exactly, for example "SignupTablet" for the
    // sign-up screen at 1199.
    QCOMPARE(QString(shown->metaObject()->className()), layout);
  }

  // The tablet's sign-in card stands inside an 860 high window with room
  // above and below it; a shorter window scrolls, and at the end of the
  // scroll the room is kept below the card.
  void tabletCardKeepsItsMargin_data() {
    QTest::addColumn<int>("height");
    QTest::addColumn<bool>("scrolls");
    QTest::newRow("860") << 860 << false;
    QTest::newRow("640") << 640 << true;
  }
  void tabletCardKeepsItsMargin() {
    QFETCH(int, height);
    QFETCH(bool, scrolls);
    // Width 1000 falls in the tablet class; only the height varies between rows.
    auto frame = makeFrame(1000, height);
    auto* screen = new LoginScreen();
    frame->setHome(screen);
    auto* card = screen->findChild<ui::Card*>("formCard");
    QVERIFY(card);
    QTRY_VERIFY(card->isVisible());
    QScrollArea* scroll = nullptr;
    // Walks up from the card to the first QScrollArea ancestor, since the scroll area is not
    // reachable by name.
    for (QWidget* w = card->parentWidget(); w && !scroll; w = w->parentWidget()) scroll = qobject_cast<QScrollArea*>(w);
    QVERIFY(scroll);
    QScrollBar* bar = scroll->verticalScrollBar();
    // The painted card, inside the room the widget keeps for its shadow.
    const auto panel = [&] {
      const QRect r = card->contentsRect();
      return QRect(card->mapTo(frame.get(), r.topLeft()), r.size());
    };
    constexpr int kRoom = 16;
    // Polled because the layout settles after showing; the failure text prints the scroll range.
    // At 640 the range must be positive, at 860 zero.
    QTRY_VERIFY2((bar->maximum() > 0) == scrolls, qPrintable(QStringLiteral("scrolls by %1").arg(bar->maximum())));
    if (scrolls) {
      bar->setValue(bar->maximum());
      // With kRoom at 16 and a 640 high window, the card's bottom must lie at 624 or above once
      // scrolled to the end.
      QTRY_VERIFY2(panel().bottom() <= height - kRoom, qPrintable(QString::number(panel().bottom())));
    } else {
      QVERIFY2(panel().top() >= kRoom, qPrintable(QString::number(panel().top())));
      QVERIFY2(panel().bottom() <= height - kRoom, qPrintable(QString::number(panel().bottom())));
    }
  }

  void crossingAWidthClassStartsTheFormAfresh() {
    // 849 is the last mobile width, so the resize to 850 below crosses into the tablet class.
    startApp(849);
    LoginLayoutBase* mobile = login();
    QVERIFY(qobject_cast<LoginMobile*>(mobile));
    type(mobile->emailField(), "typed@clinic.example");
    click(mobile->signInButton());
    // Only the e-mail was typed, so the empty-password check fires.
    QCOMPARE(mobile->errorMessage(), std::optional<QString>("Please enter both email and password"));
    app_->resize(850, 900);
    QTRY_VERIFY(qobject_cast<LoginTablet*>(login()));
    // The new layout shows the start value, the first demo e-mail, instead of the typed address,
    // and no error: nothing carries across the switch.
    QCOMPARE(login()->emailField()->text(), demoAccounts().front().email);
    QCOMPARE(login()->errorMessage(), std::nullopt);
  }

  void emptyFieldsSendNothing_data() {
    QTest::addColumn<QString>("email");
    QTest::addColumn<QString>("password");
    QTest::newRow("no e-mail") << ""
                               << "secret";
    // An e-mail of spaces only counts as empty, so the e-mail is checked after trimming.
    QTest::newRow("e-mail of spaces") << "   "
                                      << "secret";
    QTest::newRow("no password") << "frontdesk@toravin.example"
                                 << "";
  }
  void emptyFieldsSendNothing() {
    QFETCH(QString, email);
    QFETCH(QString, password);
    // 1400 wide gives the desktop layout.
    startApp(1400);
    LoginLayoutBase* form = login();
    type(form->emailField(), email);
    type(form->passwordField(), password);
    click(form->signInButton());
    QCOMPARE(form->errorMessage(), std::optional<QString>("Please enter both email and password"));
    QVERIFY(form->findChild<FormErrorBox*>()->isVisible());
    // The check fails before any request starts, so the form never enters loading.
    QVERIFY(!form->isLoading());
    QVERIFY(barrier::passRequests());
    QCOMPARE(loginRequests(), 0);
  }

  void refusalsShowTheSessionHoldersText_data() {
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("message");
    // Three 401 answers: an "error" key gives its text, JSON without one gives the fixed fallback,
    // and a body that is not JSON gives a message that names the status code.
    QTest::newRow("the backend's error") << QByteArray(R"({"error":"Wrong password"})") << "Wrong password";
    QTest::newRow("no error key") << QByteArray(R"({"message":"x"})") << "Invalid email or password";
    QTest::newRow("not JSON") << QByteArray("<html>busy</html>") << "Server returned an unexpected response (401)";
  }
  void refusalsShowTheSessionHoldersText() {
    QFETCH(QByteArray, body);
    QFETCH(QString, message);
    startApp(1000);
    backend_.scriptRaw("POST", "/api/auth/login", 401, body);
    LoginLayoutBase* form = login();
    type(form->emailField(), "hina.qureshi@toravin.example");
    type(form->passwordField(), "not-the-password");
    QTest::keyClick(form->passwordField()->lineEdit(), Qt::Key_Return);  // Enter signs in as well
    QTRY_COMPARE(form->errorMessage(), std::optional<QString>(message));
    QVERIFY(!form->isLoading());
    // After a refusal the e-mail is kept so the user can correct it, and the root stays on the
    // sign-in screen.
    QCOMPARE(form->emailField()->text(), QString("hina.qureshi@toravin.example"));  // kept for correcting
    QVERIFY(qobject_cast<LoginScreen*>(app_->home()));
    // One more character hides the box.
    QTest::keyClick(form->passwordField()->lineEdit(), Qt::Key_X);
    // Unlike the sign-up form below, typing after a sign-in error clears the message at once.
    QCOMPARE(form->errorMessage(), std::nullopt);
    QVERIFY(!form->findChild<FormErrorBox*>()->isVisible());
  }

  // By keyboard alone at each width: the e-mail field has the focus, Tab
  // runs down the form (the sign-in button showing its ring), Enter in the
  // e-mail field moves on without sending, Enter in the password field signs
  // in once however often it is pressed.
  void signInByKeyboard_data() {
    QTest::addColumn<int>("width");
    QTest::newRow("mobile") << 700;
    QTest::newRow("tablet") << 1000;
    QTest::newRow("desktop") << 1400;
  }
  void signInByKeyboard() {
    QFETCH(int, width);
    // The refusal is scripted before the form exists; the press that sends the request comes only
    // later, by keyboard.
    backend_.scriptRaw("POST", "/api/auth/login", 401, R"({"error":"Wrong password"})", 800);
    startApp(width);
    app_->activateWindow();
    // Focus checks need the window active; without it hasFocus stays false and the first QTRY
    // fails.
    QVERIFY(QTest::qWaitForWindowActive(app_.get()));
    LoginLayoutBase* form = login();
    QVERIFY(form);
    QTRY_VERIFY(form->emailField()->lineEdit()->hasFocus());
    const auto focusedName = [] {
      // Focus sits on a widget inside the field, so the walk goes up to the first ancestor with an
      // object name.
      for (QWidget* w = QApplication::focusWidget(); w; w = w->parentWidget()) {
        if (!w->objectName().isEmpty()) return w->objectName();
      }
      return QString();
    };
    // Sends each key to whatever widget has focus at that moment, the way a keyboard would.
    const auto press = [](int key, Qt::KeyboardModifiers mods = {}) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key(key), mods);
    };
    QStringList forward;
    for (int i = 0; i < 3; ++i) {
      press(Qt::Key_Tab);
      forward << focusedName();
    }
    QCOMPARE(forward, QStringList({"passwordField", "forgotPasswordLink", "signInButton"}));
    QVERIFY(control<PrimaryButton>(form, "signInButton")->showsFocus());
    // Three Shift+Tab presses undo the three Tab presses and land back on the e-mail field.
    for (int i = 0; i < 3; ++i) press(Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(focusedName(), QString("emailField"));

    // Enter in the e-mail field moves focus to the password field and sends nothing.
    press(Qt::Key_Return);
    QCOMPARE(focusedName(), QString("passwordField"));
    QVERIFY(barrier::passRequests());
    QCOMPARE(loginRequests(), 0);
    QTest::keyClicks(QApplication::focusWidget(), "not-the-password");
    press(Qt::Key_Return);
    QTRY_COMPARE(loginRequests(), 1);
    QVERIFY(form->isLoading());
    form->passwordField()->lineEdit()->setFocus();
    // Focus is put back on the password field in case sending moved it; a second Enter while
    // loading must not send another request.
    press(Qt::Key_Return);
    QVERIFY(barrier::passRequests());
    QCOMPARE(loginRequests(), 1);
    QTRY_COMPARE(form->errorMessage(), std::optional<QString>("Wrong password"));
  }

  void aDemoChipFillsTheFormAndSendsNothing() {
    // 849 wide gives the mobile layout, which must show exactly two chips, one per demo account,
    // in order.
    startApp(849);
    LoginLayoutBase* form = login();
    const QList<ui::Chip*> chips = form->demoChips();
    QCOMPARE(chips.size(), 2);
    QCOMPARE(chips[0]->text(), demoAccounts()[0].email);
    QCOMPARE(chips[1]->text(), demoAccounts()[1].email);
    QCOMPARE(form->emailField()->text(), demoAccounts()[0].email);  // the start value
    click(chips[1]);
    QCOMPARE(form->emailField()->text(), demoAccounts()[1].email);
    QCOMPARE(form->passwordField()->text(), demoAccounts()[1].password);
    // A chip fills the password but the field stays masked.
    QCOMPARE(form->passwordField()->lineEdit()->echoMode(), QLineEdit::Password);
    QVERIFY(barrier::passRequests());
    QCOMPARE(loginRequests(), 0);
  }

  void theDemoModeSignsInWithoutARequest() {
    startApp(1200);
    LoginLayoutBase* form = login();
    // Demo mode signs in as the first demo account without asking the backend, which records no
    // request of any kind.
    click(form->demoModeButton());
    QTRY_VERIFY(qobject_cast<MainLayout*>(app_->home()));
    const AuthState& auth = state::read(authProvider).state();
    QVERIFY(auth.isLoggedIn);
    QCOMPARE(auth.user->email(), demoAccounts().front().email);
    // The main layout replaces home rather than being pushed, so the navigator stays empty.
    QCOMPARE(app_->navigator()->depth(), 0);
    QCOMPARE(backend_.requests().size(), 0);
  }

  // Signing in: the root and the form both ask for the main layout; there is
  // one, alone, and a double press sent one request.
  void aDoublePressSendsOneRequestAndLeavesOneMainLayout() {
    startApp(1400);
    backend_.script(
        "POST", "/api/auth/login", 200,
        {{"token", "token-902"},
         {"user",
          {{"_id", "usr-902"}, {"name", "Front Desk"}, {"email", "frontdesk@toravin.example"}, {"role", "admin"}}}},
        400);
    LoginLayoutBase* form = login();
    type(form->emailField(), "frontdesk@toravin.example");
    type(form->passwordField(), "desk-pass-902");
    click(form->signInButton());
    QVERIFY(form->isLoading());
    // Both the second click and Enter arrive while the first request is loading and must be
    // ignored.
    click(form->signInButton());
    QTest::keyClick(form->passwordField()->lineEdit(), Qt::Key_Return);
    QTRY_VERIFY(qobject_cast<MainLayout*>(app_->home()));
    QVERIFY(barrier::passRequests());
    // The replaced sign-in screen is deleted later; flushing deferred deletes first keeps it out
    // of the child counts below.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(loginRequests(), 1);
    QCOMPARE(app_->findChildren<MainLayout*>().size(), 1);
    QCOMPARE(app_->findChildren<LoginScreen*>().size(), 0);
    QCOMPARE(app_->navigator()->depth(), 0);
    // back() returns false when there is nothing to pop.
    QVERIFY(!app_->navigator()->back());  // nothing to go back to
  }

  // The demo mode while a slow sign-in runs: the sign-in's answer arrives
  // after its layout is gone and changes nothing.
  void theDemoModeWorksWhileASignInRuns() {
    startApp(1000);
    backend_.scriptRaw("POST", "/api/auth/login", 401, R"({"error":"Wrong password"})", 500);
    LoginLayoutBase* form = login();
    type(form->emailField(), "hina.qureshi@toravin.example");
    type(form->passwordField(), "not-the-password");
    click(form->signInButton());
    QVERIFY(form->isLoading());
    // Pressed while the form is still loading, so demo mode must not wait for the running sign-in.
    click(form->demoModeButton());
    QTRY_VERIFY(qobject_cast<MainLayout*>(app_->home()));
    QTRY_COMPARE(loginRequests(), 1);
    // The refusal has reached the session holder, and what it set off has run.
    QTRY_COMPARE_WITH_TIMEOUT(state::read(authProvider).state().error, std::optional<QString>("Wrong password"), 10000);
    // Lets the events that the refusal posted run before checking that the screen and the
    // signed-in state are unchanged.
    QVERIFY(barrier::passPostedEvents());
    QVERIFY(qobject_cast<MainLayout*>(app_->home()));
    QVERIFY(state::read(authProvider).state().isLoggedIn);
    QCOMPARE(app_->findChildren<MainLayout*>().size(), 1);
  }

  void signupChecksTheFormFirst_data() {
    QTest::addColumn<QStringList>("values");
    QTest::addColumn<QString>("message");
    const QString all = "Please fill in all fields";
    QTest::newRow("all empty") << QStringList{"", "", "", ""} << all;
    QTest::newRow("name of spaces") << QStringList{"   ", "a@b.example", "pw", "pw"} << all;
    QTest::newRow("no confirmation") << QStringList{"Dr. Oak", "a@b.example", "pw", ""} << all;
    // "pw" against "pw " counts as a mismatch: the comparison keeps the trailing space, while a
    // name of spaces only counts as empty.
    QTest::newRow("trailing space") << QStringList{"Dr. Oak", "a@b.example", "pw", "pw "} << "Passwords do not match";
  }
  void signupChecksTheFormFirst() {
    QFETCH(QStringList, values);
    QFETCH(QString, message);
    startApp(1000);
    SignupLayoutBase* form = openSignup();
    QVERIFY(form);
    fillSignup(form, values);
    click(form->registerButton());
    QCOMPARE(form->errorMessage(), std::optional<QString>(message));
    // As with sign-in, no register request goes out when a check fails.
    QVERIFY(barrier::passRequests());
    QCOMPARE(registerRequests(), 0);
  }

  void refusedRegistrationsShowTheirReason_data() {
    // A status of 0 stands for no server at all: instead of a scripted answer, the address is
    // pointed at a closed port.
    QTest::addColumn<int>("status");  // 0: no server
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("message");
    QTest::newRow("backend's error") << 409 << QByteArray(R"({"error":"Email already exists"})")
                                     << "Email already exists";
    QTest::newRow("HTML page") << 500 << QByteArray("<html>oops</html>") << "Signup failed";
    QTest::newRow("no connection") << 0 << QByteArray() << "Registration failed";
  }
  void refusedRegistrationsShowTheirReason() {
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(QString, message);
    // The session holder takes the address when it is made, with the root.
    if (status)
      backend_.scriptRaw("POST", "/api/auth/register", status, body);
    else
      setServerUrlForTesting(closedServerUrl());
    // Both branches above run before startApp because the address is read when the root is built.
    startApp(849);
    SignupLayoutBase* form = openSignup();
    fillSignup(form, {"Dr. Oak", "oak@clinic.example", "pw", "pw"});
    click(form->registerButton());
    QVERIFY(form->isLoading());
    // Polls until the answer or the connection failure has been handled.
    QTRY_VERIFY(!form->isLoading());
    const QString shown = form->errorMessage().value_or("<none>");
    QCOMPARE(shown, message);
    // Typing leaves the message until the next press.
    QTest::keyClick(field(form, "nameField")->lineEdit(), Qt::Key_X);
    // Unlike the sign-in form, the sign-up error stays while typing until the next press.
    QCOMPARE(form->errorMessage(), std::optional<QString>(message));
    QCOMPARE(field(form, "emailField")->text(), QString("oak@clinic.example"));
    QCOMPARE(app_->navigator()->depth(), 1);
  }

  // Every layout, the desktop one included, returns to the sign-in screen
  // with the message; the new account is not signed in.
  void aRegistrationReturnsToTheSignInScreen_data() {
    QTest::addColumn<int>("width");
    QTest::newRow("mobile") << 700;
    QTest::newRow("tablet") << 1000;
    QTest::newRow("desktop") << 1400;
  }
  void aRegistrationReturnsToTheSignInScreen() {
    QFETCH(int, width);
    startApp(width);
    // A 201 answer; the address typed on the sign-in screen just below must survive the whole
    // trip.
    backend_.script("POST", "/api/auth/register", 201, {{"message", "created"}}, 200);
    type(login()->emailField(), "left@clinic.example");
    SignupLayoutBase* form = openSignup();
    // The pushed sign-up screen hides the sign-in screen beneath it.
    QVERIFY(!login()->isVisible());
    fillSignup(form, {"Dr. Oak", "oak@clinic.example", "pw", "pw"});
    click(form->registerButton());
    QVERIFY(form->isLoading());
    // Success pops back to the sign-in screen and shows the snack bar message.
    QTRY_COMPARE(app_->navigator()->depth(), 0);
    QCOMPARE(app_->snackBars()->currentMessage(), QString("Registration successful. Please login."));
    QVERIFY(qobject_cast<LoginScreen*>(app_->home()));
    QVERIFY(login()->isVisible());
    QCOMPARE(login()->emailField()->text(), QString("left@clinic.example"));
    // Registration does not sign the new account in.
    QVERIFY(!state::read(authProvider).state().isLoggedIn);
    QCOMPARE(registerRequests(), 1);
  }

  void signInLinkAndRecoveryBackControlsReturn_data() {
    QTest::addColumn<int>("width");
    QTest::addColumn<QString>("opener");
    // Names the control that returns; the mobile recovery layout has two, an arrow and a login
    // link, so it has two rows.
    QTest::addColumn<QString>("back");
    QTest::newRow("sign-up, Sign In") << 1000 << "signUpLink"
                                      << "signInLink";
    QTest::newRow("recovery desktop, Back to Login") << 1400 << "forgotPasswordLink"
                                                     << "backToLogin";
    QTest::newRow("recovery tablet, Back to Login") << 1000 << "forgotPasswordLink"
                                                    << "backToLogin";
    QTest::newRow("recovery mobile, arrow") << 700 << "forgotPasswordLink"
                                            << "backArrow";
    QTest::newRow("recovery mobile, Login") << 700 << "forgotPasswordLink"
                                            << "loginLink";
  }
  void signInLinkAndRecoveryBackControlsReturn() {
    QFETCH(int, width);
    QFETCH(QString, opener);
    QFETCH(QString, back);
    startApp(width);
    // The half-typed password checks that returning shows the same sign-in layout rather than a
    // rebuilt one.
    type(login()->passwordField(), "half-typed");
    click(login()->findChild<ui::InkWell*>(opener));
    QWidget* page = app_->navigator()->top();
    QCOMPARE(app_->navigator()->depth(), 1);
    // Only the recovery screen has a send button; pressed with an empty form it stays on the same
    // screen and sends nothing.
    if (auto* send = page->findChild<PrimaryButton*>("sendButton")) {
      click(send);  // does nothing
      QCOMPARE(app_->navigator()->depth(), 1);
    }
    click(page->findChild<ui::InkWell*>(back));
    QCOMPARE(app_->navigator()->depth(), 0);
    QCOMPARE(login()->passwordField()->text(), QString("half-typed"));
    QVERIFY(barrier::passRequests());
    // The whole round trip sends no request of any kind.
    QCOMPARE(backend_.requests().size(), 0);
  }
};

QTEST_MAIN(TestAuthScreens)
#include "auth_screens_test.moc"
