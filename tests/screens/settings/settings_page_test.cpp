// The settings page against the fake backend in a real window: its sections
// and texts, the width-class edges, the local switches, the dark-mode switch,
// the clinic-details dialog (body on the wire, outcomes, one request per
// press, an answer after closing) and "Logout Session" through the root.
#include <memory>
#include <optional>

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QScrollArea>
#include <QtTest>
#include <qcoro/qcorotask.h>

#include "auth_test_support.h"
#include "core/constants/api_constants_testing.h"
#include "core/providers/auth_provider.h"
#include "core/providers/settings_provider.h"
#include "core/providers/theme_provider.h"
#include "fake_backend.h"
#include "headless_engine.h"
#include "screens/login/login_screen.h"
#include "screens/settings/settings_page.h"
#include "screens/settings/widgets/clinic_details_dialog.h"
#include "screens/settings/widgets/clinic_info_card.h"
#include "screens/settings/widgets/settings_section.h"
#include "screens/settings/widgets/settings_tile.h"
#include "state/state_container.h"
#include "storage_fixture.h"
#include "toravin_admin_app.h"
#include "ui/modal_dialog.h"
#include "ui/navigator.h"
#include "ui/snack_bar.h"
#include "ui/toggle_switch.h"
#include "user_actions.h"
#include "widgets/animated_fade_in.h"
#include "widgets/custom_text_field.h"
#include "widgets/primary_button.h"

using json = nlohmann::ordered_json;

namespace {

// The one path the page both fetches from and saves to; the backend is scripted on it and puts()
// filters recorded requests by it.
const QString kSettings = QStringLiteral("/api/settings");

// Replaces the field's text through real key events: select-all and delete come first, so the
// typed text does not join the value the dialog prefilled.
void type(CustomTextField* field, const QString& text) {
  field->lineEdit()->selectAll();
  field->lineEdit()->del();
  QTest::keyClicks(field->lineEdit(), text);
}

// ordered_json keeps the parsed key order, so this list shows the order the keys had on the wire
// and not only which keys were there.
QStringList keysOf(const json& body) {
  QStringList keys;
  for (auto it = body.begin(); it != body.end(); ++it) keys.append(QString::fromStdString(it.key()));
  return keys;
}

// Gives the widget's rectangle in page coordinates, so widgets under different parents can be
// compared by position.
QRect inPage(const QWidget* w, const QWidget* page) { return QRect(w->mapTo(page, QPoint(0, 0)), w->size()); }

}  // namespace

// Needed so addColumn and QFETCH can carry std::optional<User> in the accountEntry rows.
Q_DECLARE_METATYPE(std::optional<User>)

class SettingsPageTest : public QObject {
  Q_OBJECT

  std::optional<HeadlessEngine> engine_;
  // Started once in initTestCase and reset before each test, so one test's scripts and recorded
  // requests never reach the next.
  FakeBackend backend_;
  // A fresh container is made current in each init, so providers such as theme and auth start anew
  // in every test.
  std::unique_ptr<state::Container> container_;
  std::unique_ptr<ui::AppFrame> frame_;
  // Goes null by itself once the page is deleted, for example when the frame is reset or another
  // home replaces it.
  QPointer<SettingsPage> page_;
  // Tests wait for this to become null as the sign that the dialog has closed and been deleted.
  QPointer<ui::ModalDialog> dialog_;

  // Each call replaces frame_, which destroys any earlier frame and its page, and then waits until
  // the new page is shown.
  void openPage(int width, int height = 900) {
    frame_ = makeFrame(width, height);
    page_ = new SettingsPage();
    frame_->setHome(page_);
    QTRY_VERIFY(page_->isVisible());
  }
  // The page once the settings fetch of the run has answered.
  void openFetched(int width = 1000) {
    // The fetched name differs from the built-in "Calvenna Clinic", so a match proves the settings
    // fetch has answered.
    openPage(width);
    QTRY_COMPARE_WITH_TIMEOUT(info("clinicNameInfo"), u"Toravin Dental Care"_qs, 10000);
  }
  // Looks up the card by object name and expects it to exist.
  QString info(const char* name) const { return page_->findChild<ClinicInfoCard*>(name)->value(); }
  ClinicDetailsDialog* openDialog() {
    // The dialog opens under the frame, not under the page, so both lookups below search frame_.
    click(page_->findChild<QWidget*>("editClinicButton"));
    dialog_ = ui::ModalDialog::of(frame_->findChild<ClinicDetailsDialog*>());
    auto* form = frame_->findChild<ClinicDetailsDialog*>();
    // QTRY_VERIFY returns from the enclosing function on failure; inside this lambda that bare
    // return is legal, whereas openDialog must return a pointer.
    if (form) [&] { QTRY_VERIFY(form->isVisible()); }();
    return form;
  }
  // Searches the whole frame, so it also finds the fields of an open dialog.
  CustomTextField* field(const char* name) const { return frame_->findChild<CustomTextField*>(name); }
  QString snack() const { return frame_->snackBars()->currentMessage(); }
  // Counts and parses every PUT to the settings path, giving how many save requests reached the
  // server and what each one carried.
  QList<json> puts() {
    QList<json> bodies;
    for (const auto& r : backend_.requests()) {
      if (r.method == "PUT" && r.path == kSettings) bodies.append(json::parse(r.body.toStdString()));
    }
    return bodies;
  }

 private slots:
  void initTestCase() {
    registerAppFonts();
    // One headless engine serves every test and must report ok before any test runs.
    engine_.emplace();
    QVERIFY(engine_->ok());
    QVERIFY(backend_.start());
  }
  void init() {
    // Clears scripts and recorded requests, then points the app's server URL at the fake backend
    // for this test.
    backend_.reset();
    setServerUrlForTesting(backend_.serverUrl());
    container_ = std::make_unique<state::Container>();
    state::Container::setCurrent(container_.get());
  }
  void cleanup() {
    // The frame goes first and deleteLater'd objects are flushed at once, so every widget is gone
    // while its state container is still current.
    frame_.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Only after that is the current container unset and destroyed, and the server URL cleared.
    state::Container::setCurrent(nullptr);
    container_.reset();
    setServerUrlForTesting({});
  }
  void cleanupTestCase() { engine_.reset(); }

  void sectionsAndEntries() {
    openFetched();
    QStringList sections;
    // findChildren walks the tree in child order, so the comparison also checks the order of the
    // sections on the page.
    for (auto* s : page_->findChildren<SettingsSection*>()) sections << s->title();
    QCOMPARE(sections,
             (QStringList{"ACCOUNT & SECURITY", "NOTIFICATIONS", "CLINIC INFORMATION", "SYSTEM PREFERENCES"}));
    QStringList tiles;
    // Title and subtitle are joined, so one list compare checks both, in order.
    for (auto* t : page_->findChildren<SettingsTile*>()) tiles << t->title() + " | " + t->subtitle();
    QCOMPARE(tiles, (QStringList{
                        u"Clinic Staff | ADMIN • admin@toravin.example"_qs,
                        "Password & Security | Encrypted JWT session active",
                        "Email Notifications | Daily summary and critical alerts",
                        "SMS & WhatsApp Alerts | Automated booking reminders for patients",
                        "Push Notifications | Real-time WebSocket alerts on desktop & mobile",
                        "Dark Mode | Switch between light and dark visual aesthetics",
                        "Language | English (United States)",
                    }));
    QCOMPARE(info("locationInfo"), u"221 Canal View, Lahore"_qs);
    QCOMPARE(info("hoursInfo"), u"10:00 AM - 07:00 PM"_qs);
    // Account, security and language take taps; the switch rows do not.
    for (auto* t : page_->findChildren<SettingsTile*>()) {
      // Every row is at least 60 px tall and shows its trailing widget.
      QVERIFY(t->isVisible() && t->height() >= 60);
      QVERIFY(t->trailing()->isVisible());
      // A row is interactive exactly when its trailing widget is not a toggle switch.
      QCOMPARE(t->isInteractive(), qobject_cast<ui::ToggleSwitch*>(t->trailing()) == nullptr);
    }
    for (auto* c : page_->findChildren<ClinicInfoCard*>()) QVERIFY(c->isVisible() && c->height() >= 50);
  }

  // Until a fetch succeeds, and when it fails, the built-in details show.
  void failedFetchShowsTheBuiltInDetails() {
    // Every GET of the settings fails with 500 for this test.
    backend_.script("GET", kSettings, 500, {{"error", "down"}});
    openPage(1000);
    // True once any request to the settings path was recorded, whatever its method; after that the
    // fallback values are checked.
    const auto fetched = [this] {
      const QList<FakeBackend::Request> requests = backend_.requests();
      return std::any_of(requests.begin(), requests.end(), [](const auto& r) { return r.path == kSettings; });
    };
    QTRY_VERIFY_WITH_TIMEOUT(fetched(), 10000);
    QCOMPARE(info("clinicNameInfo"), u"Calvenna Clinic"_qs);
    QCOMPARE(info("hoursInfo"), u"09:00 AM - 08:00 PM"_qs);
  }

  void accountEntry_data() {
    QTest::addColumn<std::optional<User>>("user");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("subtitle");
    // A missing user and a user with an empty name and e-mail both fall back to "Clinic Staff" and
    // the admin address; the role is upper-cased, "doctor" becoming "DOCTOR".
    QTest::newRow("no user") << std::optional<User>() << "Clinic Staff" << u"ADMIN • admin@toravin.example"_qs;
    QTest::newRow("a doctor") << std::optional<User>(
                                     User({.name = "Dr. Sana", .email = "sana@clinic.example", .role = "doctor"}))
                              << "Dr. Sana" << u"DOCTOR • sana@clinic.example"_qs;
    QTest::newRow("no name, no e-mail") << std::optional<User>(User({.name = "", .email = "", .role = "admin"}))
                                        << "Clinic Staff" << u"ADMIN • admin@toravin.example"_qs;
  }
  void accountEntry() {
    QFETCH(std::optional<User>, user);
    QFETCH(QString, title);
    QFETCH(QString, subtitle);
    // Only the state's user is set, and the static helpers read nothing else.
    AuthState state;
    state.user = user;
    QCOMPARE(SettingsPage::accountTitle(state), title);
    QCOMPARE(SettingsPage::accountSubtitle(state), subtitle);
  }

  void layoutFollowsTheWidth_data() {
    QTest::addColumn<int>("width");
    QTest::addColumn<bool>("desktop");
    // Rows are named by their widths; only 1200 counts as desktop, so 849, 850 and 1199 must all
    // stack the columns.
    QTest::newRow("849") << 849 << false;
    QTest::newRow("850") << 850 << false;
    QTest::newRow("1199") << 1199 << false;
    QTest::newRow("1200") << 1200 << true;
  }
  void layoutFollowsTheWidth() {
    QFETCH(int, width);
    QFETCH(bool, desktop);
    openPage(width);
    QWidget* first = page_->findChild<QWidget*>("settingsFirstColumn");
    QWidget* second = page_->findChild<QWidget*>("settingsSecondColumn");
    // The columns sit inside an AnimatedFadeIn, and geometry is measured only after its progress
    // reaches 1.0.
    auto* fade = qobject_cast<AnimatedFadeIn*>(page_->findChild<QWidget*>("settingsColumns")->parentWidget());
    QVERIFY(fade);
    QTRY_COMPARE_WITH_TIMEOUT(fade->progress(), 1.0, 5000);
    // The cards as drawn, without the room their shadows keep around them;
    // each lines up with its section's title.
    const auto panelOf = [this](QWidget* column) {
      auto* section = column->findChild<SettingsSection*>();
      // The card's contents margins are removed, so the rectangle is the panel as drawn.
      return inPage(section->card(), page_).marginsRemoved(section->card()->contentsMargins());
    };
    const QRect a = panelOf(first);
    const QRect b = panelOf(second);
    for (QWidget* column : {first, second}) {
      auto* section = column->findChild<SettingsSection*>();
      auto* heading = section->findChild<QLabel*>("sectionTitle");
      // The heading's text start, its left edge plus its left margin, must sit on the panel's left
      // edge.
      QCOMPARE(inPage(heading, page_).left() + heading->contentsMargins().left(), panelOf(column).left());
    }
    // Page margin: 40 px on desktop, 20 px otherwise.
    QCOMPARE(a.left(), desktop ? 40 : 20);
    if (desktop) {
      QCOMPARE(a.width(), 600);
      QCOMPARE(b.width(), 400);
      QCOMPARE(b.top(), a.top());
      // right() is left + width - 1, so with a.left 40 and width 600, right is 639 and b must
      // start at 640 + 24 = 664.
      QCOMPARE(b.left(), a.right() + 1 + 24);
      // On desktop the page has no logout button.
      QVERIFY(!page_->logoutButton());
    } else {
      QCOMPARE(b.width(), a.width());
      QCOMPARE(b.left(), a.left());
      // Stacked, the second panel starts more than 24 px below the first one's bottom.
      QVERIFY(b.top() > a.bottom() + 24);
      QVERIFY(page_->logoutButton());
      const QRect logout = inPage(page_->logoutButton(), page_);
      // The logout button sits below both panels and spans the same width as them.
      QVERIFY(logout.top() > b.bottom());
      QCOMPARE(logout.left(), a.left());
      QCOMPARE(logout.width(), a.width());
    }
  }

  // The three switches change their own flags only, and start afresh with a new page.
  void notificationSwitchesAreLocal() {
    openPage(1000);
    QCOMPARE((QList<bool>{page_->emailNotifications(), page_->smsAlerts(), page_->pushNotifications()}),
             (QList<bool>{true, false, true}));
    auto* sms = page_->findChild<ui::ToggleSwitch*>("smsSwitch");
    QVERIFY(!sms->isChecked());
    click(sms);
    QVERIFY(page_->smsAlerts());
    QVERIFY(sms->isChecked());
    click(page_->findChild<ui::ToggleSwitch*>("emailSwitch"));
    QVERIFY(!page_->emailNotifications());
    // A new page starts again from the defaults, so the switches write nothing that outlives the
    // page.
    page_ = new SettingsPage();
    frame_->setHome(page_);
    QTRY_VERIFY(page_->isVisible());
    QVERIFY(!page_->smsAlerts());
    QVERIFY(page_->emailNotifications());
    QVERIFY(!page_->findChild<ui::ToggleSwitch*>("smsSwitch")->isChecked());
  }

  void darkModeSwitchFollowsTheThemeHolder() {
    // Preferences are cleared so the theme holder starts from its default mode.
    storage_fixture::clearPreferences();
    openPage(1000);
    ThemeNotifier& theme = state::read(themeProvider);
    auto* dark = page_->findChild<ui::ToggleSwitch*>("darkModeSwitch");
    // QTRY because the switch may take up the holder's mode only after the page shows.
    QTRY_COMPARE(dark->isChecked(), theme.state() == AppThemeMode::Dark);
    click(dark);
    QCOMPARE(theme.state(), AppThemeMode::Dark);
    QVERIFY(dark->isChecked());
    // The stored theme_mode preference must read 2 after the switch to dark; QTRY because the
    // write may come later.
    QTRY_COMPARE(storage_fixture::preference("theme_mode").toLongLong(), 2LL);
    // A change made elsewhere moves the switch.
    theme.toggleTheme(false);
    QVERIFY(!dark->isChecked());
    // Each click toggles the holder, so two clicks leave it light again.
    click(dark);
    click(dark);
    QCOMPARE(theme.state(), AppThemeMode::Light);
    // Cleared again so the stored mode cannot leak into later tests.
    storage_fixture::clearPreferences();
  }

  void dialogSendsTheTrimmedDetails() {
    openFetched();
    ClinicDetailsDialog* form = openDialog();
    QVERIFY(form);
    QCOMPARE(field("clinicNameField")->text(), u"Toravin Dental Care"_qs);
    QCOMPARE(field("closingTimeField")->text(), u"07:00 PM"_qs);
    // The dialog is 48 px wider than its content width.
    QCOMPARE(form->width(), ClinicDetailsDialog::kContentWidth + 48);
    // The leading and trailing spaces are typed on purpose; the body below must carry them
    // trimmed, " 9 " becoming "9".
    type(field("addressField"), "   5 Mall Road, Lahore  ");
    type(field("openingTimeField"), " 9 ");
    click(form->findChild<PrimaryButton*>("saveDetailsButton"));
    QTRY_VERIFY_WITH_TIMEOUT(!dialog_, 10000);
    QTRY_COMPARE(snack(), u"Settings updated successfully!"_qs);
    const QList<json> bodies = puts();
    QCOMPARE(bodies.size(), 1);
    // Key order on the wire is fixed: all six fields, untouched ones sent with their held values.
    QCOMPARE(keysOf(bodies[0]), (QStringList{"clinicName", "address", "phone", "email", "openingTime", "closingTime"}));
    QCOMPARE(bodies[0], (json{{"clinicName", "Toravin Dental Care"},
                              {"address", "5 Mall Road, Lahore"},
                              {"phone", "+92 42 3577 1100"},
                              {"email", "front-desk@toravin.example"},
                              {"openingTime", "9"},
                              {"closingTime", "07:00 PM"}}));
    // The answer's settings show at once.
    QCOMPARE(info("locationInfo"), u"5 Mall Road, Lahore"_qs);
    // Hours show as opening and closing time joined by " - ", e.g. "9" and "07:00 PM" give "9 -
    // 07:00 PM".
    QCOMPARE(info("hoursInfo"), u"9 - 07:00 PM"_qs);
  }

  void failedSaveKeepsTheDetails_data() {
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("answer");
    // Two kinds of failure: an error status, and status 200 with a body that is not JSON; both
    // must be treated alike.
    QTest::newRow("refused") << 500 << QByteArray(R"({"error":"down"})");
    QTest::newRow("undecodable answer") << 200 << QByteArray("not json");
  }
  void failedSaveKeepsTheDetails() {
    QFETCH(int, status);
    QFETCH(QByteArray, answer);
    openFetched();
    // Scripted before the dialog opens, so the save meets the failure.
    backend_.scriptRaw("PUT", kSettings, status, answer);
    ClinicDetailsDialog* form = openDialog();
    type(field("clinicNameField"), "Other Name");
    click(form->findChild<PrimaryButton*>("saveDetailsButton"));
    // The dialog closes even when the save fails; the card keeps the fetched name and the snack
    // reports the failure.
    QTRY_VERIFY_WITH_TIMEOUT(!dialog_, 10000);
    QTRY_COMPARE(snack(), u"Failed to update settings"_qs);
    QCOMPARE(info("clinicNameInfo"), u"Toravin Dental Care"_qs);
  }

  // Presses while the update runs send nothing more, by the button or by
  // Enter in a field.
  void secondPressSendsNothing_data() {
    QTest::addColumn<bool>("byEnter");
    QTest::newRow("the button") << false;
    QTest::newRow("Enter in a field") << true;
  }
  void secondPressSendsNothing() {
    QFETCH(bool, byEnter);
    openFetched();
    // The answer is delayed, so the later presses land while the first save is still waiting.
    backend_.script("PUT", kSettings, 200, {{"settings", {{"clinicName", "Slow Clinic"}}}}, 800);
    ClinicDetailsDialog* form = openDialog();
    auto* save = form->findChild<PrimaryButton*>("saveDetailsButton");
    const auto press = [&] {
      if (byEnter) {
        // Enter in the phone field submits the form just as the button does.
        QTest::keyClick(field("phoneField")->lineEdit(), Qt::Key_Return);
      } else {
        click(save);
      }
    };
    press();
    // The dialog is marked as saving right after the first press, before any answer.
    QVERIFY(form->isSaving());
    press();
    press();
    QTRY_VERIFY_WITH_TIMEOUT(!dialog_, 10000);
    QTRY_COMPARE(snack(), u"Settings updated successfully!"_qs);
    // Three presses, yet only one PUT reached the server.
    QCOMPARE(puts().size(), 1);
    QCOMPARE(info("clinicNameInfo"), u"Slow Clinic"_qs);
  }

  // Closed before the answer: the settings are kept, nothing is shown.
  void answerAfterCloseShowsNothing() {
    openFetched();
    // A delayed answer leaves time to close the dialog before it comes.
    backend_.script("PUT", kSettings, 200, {{"settings", {{"clinicName", "Late Clinic"}}}}, 600);
    ClinicDetailsDialog* form = openDialog();
    click(form->findChild<PrimaryButton*>("saveDetailsButton"));
    // Waits until the PUT has reached the backend, so the close below happens while the answer is
    // still pending.
    QTRY_COMPARE(puts().size(), 1);
    dialog_->closeWith();
    QTRY_VERIFY(!dialog_);
    // The late answer still updates the held settings, but no snack is shown.
    QTRY_COMPARE_WITH_TIMEOUT(info("clinicNameInfo"), u"Late Clinic"_qs, 10000);
    QCOMPARE(snack(), QString());
  }

  void cancelChangesNothing() {
    openFetched();
    ClinicDetailsDialog* form = openDialog();
    type(field("clinicNameField"), "Typed Name");
    click(form->findChild<QWidget*>("cancelButton"));
    QTRY_VERIFY(!dialog_);
    // Cancel sends no request and leaves the card as it was.
    QVERIFY(puts().isEmpty());
    QCOMPARE(info("clinicNameInfo"), u"Toravin Dental Care"_qs);
    // A new opening starts from the held details, not from the typed text.
    openDialog();
    QCOMPARE(field("clinicNameField")->text(), u"Toravin Dental Care"_qs);
  }

  // A short window: the fields scroll inside the dialog.
  void shortWindowScrollsTheFields() {
    // A window only 420 px tall.
    openPage(1000, 420);
    ClinicDetailsDialog* form = openDialog();
    QVERIFY(form->height() <= 420);
    auto* closing = field("closingTimeField");
    // The closing-time field's bottom edge lies below the dialog's height, so the fields must
    // scroll inside it.
    QVERIFY(closing->mapTo(form, QPoint(0, closing->height())).y() > form->height());
  }

  // A narrow window: the dialog takes the window's width less its margins and
  // every field, the hours still side by side, lies whole inside it.
  void narrowWindowFitsTheFields_data() {
    QTest::addColumn<int>("width");
    QTest::newRow("400") << 400;
    QTest::newRow("500") << 500;
    // Widths around the point where the window minus 80 px starts to limit the dialog.
    QTest::newRow("539") << 539;
    QTest::newRow("700") << 700;
  }
  void narrowWindowFitsTheFields() {
    QFETCH(int, width);
    openPage(width);
    ClinicDetailsDialog* form = openDialog();
    QVERIFY(form);
    // Measured only once the dialog has fully appeared.
    QTRY_COMPARE(dialog_->appearance(), 1.0);
    const QRect window = frame_->rect();
    const QRect card(form->mapTo(frame_.get(), QPoint(0, 0)), form->size());
    QVERIFY2(window.contains(card), qPrintable(QStringLiteral("card %1 px wide").arg(card.width())));
    // Width is the smaller of the content width plus 48 and the window less 80 px; at width 400
    // that limit is 320.
    QCOMPARE(card.width(), std::min(ClinicDetailsDialog::kContentWidth + 48, width - 80));
    auto* scroll = form->findChild<QScrollArea*>("clinicDetailsScroll");
    // The scroll viewport in dialog coordinates: the part of the fields actually visible.
    const QRect shown(scroll->viewport()->mapTo(form, QPoint(0, 0)), scroll->viewport()->size());
    for (const char* name :
         {"clinicNameField", "addressField", "phoneField", "emailField", "openingTimeField", "closingTimeField"}) {
      CustomTextField* f = field(name);
      QTRY_VERIFY2(shown.contains(QRect(f->mapTo(form, QPoint(0, 0)), f->size())), name);
      QLineEdit* edit = f->lineEdit();
      QVERIFY2(shown.contains(QRect(edit->mapTo(form, QPoint(0, 0)), edit->size())), name);
      // Each line edit keeps at least 40 px of room for text.
      QVERIFY2(edit->width() >= 40, name);
    }
    // The two hour fields share one row and split it evenly, to within a pixel.
    QCOMPARE(field("openingTimeField")->y(), field("closingTimeField")->y());
    QVERIFY(qAbs(field("openingTimeField")->width() - field("closingTimeField")->width()) <= 1);
    for (const char* name : {"cancelButton", "saveDetailsButton"}) {
      auto* button = form->findChild<QWidget*>(name);
      QVERIFY2(form->rect().contains(QRect(button->mapTo(form, QPoint(0, 0)), button->size())), name);
    }
  }

  // "Logout Session" signs out like the main layout: the sign-in screen alone.
  void logoutLeavesTheSignInScreenAlone() {
    // The app starts with no secure value and cleared preferences.
    QVERIFY(storage_fixture::setSecure(std::nullopt));
    storage_fixture::clearPreferences();
    auto app = std::make_unique<ToravinAdminApp>();
    app->resize(1000, 800);
    app->show();
    AuthNotifier& auth = state::read(authProvider);
    // The demo login is attempted only after the auth holder finishes initializing.
    QTRY_VERIFY_WITH_TIMEOUT(!auth.state().isInitializing, 10000);
    QVERIFY(QCoro::waitFor(auth.loginAsDemoUser()));
    QTRY_COMPARE(app->homeKind(), ToravinAdminApp::HomeKind::Main);
    auto* page = new SettingsPage();
    // The page is pushed onto the navigator, so signing out must also empty that stack.
    app->navigator()->push(page);
    QTRY_VERIFY(page->isVisible());
    QCOMPARE(page->findChild<SettingsTile*>("accountTile")->subtitle().section(u" • "_qs, 0, 0), u"ADMIN"_qs);
    // Pressed twice; the end state checked below must still be a single sign-in screen.
    click(page->logoutButton());
    click(page->logoutButton());
    QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<LoginScreen*>(app->home()), 10000);
    // No pushed page is left over the sign-in screen.
    QCOMPARE(app->navigator()->depth(), 0);
    QVERIFY(!auth.state().isLoggedIn);
    // The app is destroyed and its deferred deletions flushed before the preferences are cleared.
    app.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    storage_fixture::clearPreferences();
  }
};

// The moc include is needed because this Q_OBJECT class is declared in the .cpp file.
QTEST_MAIN(SettingsPageTest)
#include "settings_page_test.moc"
