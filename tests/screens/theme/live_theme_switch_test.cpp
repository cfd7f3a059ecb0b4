// The theme switched while a screen is shown: every visible text takes the
// colour it would have had had the screen been built in the new theme; a
// stored choice arrives after a first system state, with the cross-fade; the
// sign-in screens' links stay readable on white.
#include <functional>
#include <map>
#include <memory>
#include <optional>

#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <qcoro/qcorotask.h>

#include "core/providers/auth_provider.h"
#include "core/providers/theme_provider.h"
#include "core/services/preferences_store.h"
#include "engine_embedding.h"
#include "screens/login/login_screen.h"
#include "screens/main_layout/main_layout.h"
#include "test_paths.h"
#include "toravin_admin_app.h"
#include "ui/navigator.h"
#include "ui/text_button.h"
#include "ui/text_label.h"
#include "wcag_contrast.h"

namespace {

// Which home view a row expects; settled maps SignIn to HomeKind::Login and Main to
// HomeKind::Main.
enum class Screen { SignIn, Main };

// A text on screen, named by its place in the tree so the same text of
// another build of the screen can be found.
struct ShownText {
  // Compared before the colour: a place whose text differs between the two builds is skipped, so
  // only the same words at the same spot are judged.
  QString text;
  // The palette colour of the role the widget paints its text with, compared as rgba, so a
  // difference in alpha alone also fails.
  QColor colour;
};
using TextMap = std::map<QString, ShownText>;

// Walks from the widget up to, but not including, root, and names each step ClassName#n, where n
// counts the parent's earlier children of exactly the same class. A second QLabel under the first
// QFrame of root gives "QFrame#0/QLabel#1". Root itself gives an empty string, and a widget
// outside root walks up to its top-level window.
QString placeOf(const QWidget* widget, const QWidget* root) {
  QStringList parts;
  for (const QWidget* w = widget; w && w != root; w = w->parentWidget()) {
    const QWidget* parent = w->parentWidget();
    int index = 0;
    if (parent) {
      for (const QObject* sibling : parent->children()) {
        if (sibling == w) break;
        // Only siblings of the same class count, so an earlier widget of another class does not
        // shift the number; the order is that of the parent's children list.
        if (sibling->metaObject() == w->metaObject()) ++index;
      }
    }
    // Prepended, so the finished path reads from the root side down to the widget.
    parts.prepend(QStringLiteral("%1#%2").arg(QLatin1String(w->metaObject()->className())).arg(index));
  }
  return parts.join(u'/');
}

// Every text of `root` a user sees now, with its colour: an empty field's
// hint among them.
TextMap visibleTexts(QWidget* root) {
  TextMap shown;
  for (QWidget* w : root->findChildren<QWidget*>()) {
    // isVisibleTo asks whether the widget would show if root were shown, so a hidden branch adds
    // nothing, and neither does a zero-sized widget.
    if (!w->isVisibleTo(root) || w->width() <= 0 || w->height() <= 0) continue;
    // A label counts only when it has text, and its colour is read from the role it paints with
    // rather than from a fixed role.
    if (auto* label = qobject_cast<QLabel*>(w); label && !label->text().isEmpty()) {
      shown[placeOf(w, root)] = {label->text(), label->palette().color(label->foregroundRole())};
    } else if (auto* edit = qobject_cast<QLineEdit*>(w); edit && !edit->text().isEmpty()) {
      shown[placeOf(w, root)] = {edit->text(), edit->palette().color(QPalette::Text)};
    } else if (edit && !edit->placeholderText().isEmpty()) {
      shown[placeOf(w, root)] = {edit->placeholderText(), edit->palette().color(QPalette::PlaceholderText)};
    }
  }
  return shown;
}

}  // namespace

class LiveThemeSwitchTest : public QObject {
  Q_OBJECT

  const QByteArray assets_ = QByteArray(test_paths::bundleDir()) + "/data/assets";
  // Made once for the whole run; cleanupTestCase destroys it only if creation gave a non-null
  // handle.
  EngineRef _engine = nullptr;
  // Optional, so each startRoot can build a fresh container and cleanup can drop it after the app
  // that used it is gone.
  std::optional<state::Container> _container;
  std::unique_ptr<ToravinAdminApp> _app;

  // `beforeShow` runs before the event loop has had a turn.
  ToravinAdminApp* startRoot(int width, const std::function<void(ToravinAdminApp*)>& beforeShow = {}) {
    // A new container is made current before the app is constructed; cleanup undoes the two steps
    // in the reverse order.
    _container.emplace();
    state::Container::setCurrent(&*_container);
    _app = std::make_unique<ToravinAdminApp>();
    // Only the width varies between rows; 860 is the fixed height.
    _app->resize(width, 860);
    if (beforeShow) beforeShow(_app.get());
    _app->show();
    // A window that is never exposed gives nullptr, and each caller checks for that with QVERIFY.
    if (!QTest::qWaitForWindowExposed(_app.get())) return nullptr;
    return _app.get();
  }

  // Waits until `screen` is the home view and the theme's cross-fade is over.
  static bool settled(ToravinAdminApp* app, Screen screen) {
    // Polls for up to 10 seconds and is true once the home kind matches screen and no QLabel named
    // themeCrossFade is left under the app.
    return QTest::qWaitFor(
        [&] {
          const bool home = screen == Screen::Main ? app->homeKind() == ToravinAdminApp::HomeKind::Main
                                                   : app->homeKind() == ToravinAdminApp::HomeKind::Login;
          return home && !app->findChild<QLabel*>("themeCrossFade");
        },
        10000);
  }

 private slots:
  void initTestCase() {
    EngineProject project{};
    // Points into assets_, a const member that outlives the engine's creation, so the pointer
    // stays valid.
    project.assets_path = assets_.constData();
    _engine = EngineCreate(&project);
    QVERIFY(_engine);
  }

  void init() {
    // Stored preferences are cleared and synced before every test, so a theme stored by one test
    // does not reach the next.
    const auto prefs = openPreferences();
    prefs->clear();
    prefs->sync();
  }

  void cleanup() {
    // The app goes first, and posted deferred deletions are flushed while the container is still
    // current; only then is the container unset and destroyed.
    _app.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    state::Container::setCurrent(nullptr);
    _container.reset();
  }

  void cleanupTestCase() {
    if (_engine) EngineDestroy(_engine);
  }

  void everyTextFollowsASwitchInPlace_data() {
    QTest::addColumn<Screen>("screen");
    QTest::addColumn<int>("width");
    QTest::addColumn<bool>("toDark");
    // A text that went wrong before; it must be among those compared.
    QTest::addColumn<QString>("mustInclude");
    // Six rows per direction, twelve in all; each names a text that must be among those compared.
    for (const bool toDark : {true, false}) {
      const char* dir = toDark ? "light to dark" : "dark to light";
      QTest::addRow("sign-in 700, %s", dir) << Screen::SignIn << 700 << toDark << "Email Address";
      // The password field's hint: a field styled by a style sheet.
      QTest::addRow("sign-in hint 700, %s", dir) << Screen::SignIn << 700 << toDark << QString(8, QChar(0x2022));
      QTest::addRow("sign-in 1000, %s", dir) << Screen::SignIn << 1000 << toDark << "Email Address";
      QTest::addRow("sign-in 1400, %s", dir) << Screen::SignIn << 1400 << toDark << "Email Address";
      QTest::addRow("main 1000, %s", dir) << Screen::Main << 1000 << toDark << "Dashboard";
      QTest::addRow("main 1400, %s", dir) << Screen::Main << 1400 << toDark << "Patients";
    }
  }
  void everyTextFollowsASwitchInPlace() {
    QFETCH(Screen, screen);
    QFETCH(int, width);
    QFETCH(bool, toDark);
    QFETCH(QString, mustInclude);
    ToravinAdminApp* app = startRoot(width);
    QVERIFY(app);
    ThemeNotifier& theme = state::read(themeProvider);
    // The start theme is the opposite of the target, so the later switch is a real change.
    theme.toggleTheme(!toDark);
    AuthNotifier& auth = state::read(authProvider);
    QTRY_VERIFY(!auth.state().isInitializing);
    // The main layout is only home after a sign-in, so the demo login is awaited here by blocking.
    if (screen == Screen::Main) QCoro::waitFor(auth.loginAsDemoUser());
    QVERIFY(settled(app, screen));

    // The switch under test, made while the screen is already shown.
    theme.toggleTheme(toDark);
    QVERIFY(settled(app, screen));
    QCOMPARE(ui::Theme::current().isDark(), toDark);
    // Read from the home widget only, and only after the fade has gone.
    const TextMap switched = visibleTexts(app->home());

    // The same screen built in the theme now in force, at the same size.
    std::unique_ptr<QWidget> fresh;
    if (screen == Screen::Main) {
      fresh = std::make_unique<MainLayout>();
    } else {
      fresh = std::make_unique<LoginScreen>();
    }
    // Same size as the app, so width-dependent parts are laid out and shown the same way in both
    // builds.
    fresh->resize(app->size());
    fresh->show();
    QVERIFY(QTest::qWaitForWindowExposed(fresh.get()));
    // Widgets queued for deletion while the fresh screen came up are deleted now, so findChildren
    // no longer finds them.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    const TextMap reference = visibleTexts(fresh.get());

    bool sawMustInclude = false;
    // Places that only one build shows are skipped, and the check rests on what both builds show.
    // If "Email Address" sits at the same place in both but in different colours, the row fails
    // and the message gives both as #AARRGGBB.
    for (const auto& [place, shown] : switched) {
      const auto other = reference.find(place);
      // Rotating sponsored offers may show another text by now.
      if (other == reference.end() || other->second.text != shown.text) continue;
      sawMustInclude = sawMustInclude || shown.text == mustInclude;
      QVERIFY2(shown.colour.rgba() == other->second.colour.rgba(),
               qPrintable(QStringLiteral("\"%1\" shows %2 after the switch, %3 when built in this theme")
                              .arg(shown.text, shown.colour.name(QColor::HexArgb),
                                   other->second.colour.name(QColor::HexArgb))));
    }
    // Without this check, a row in which every place was skipped would pass having compared
    // nothing.
    QVERIFY2(sawMustInclude, qPrintable(mustInclude + u" was not compared"_qs));
  }

  void aStoredChoiceArrivesAfterSystemWithTheFade_data() {
    QTest::addColumn<qlonglong>("stored");
    QTest::addColumn<bool>("dark");
    // The stored value is written as a qlonglong; the rows pair 2 with a dark result and 1 with a
    // light one.
    QTest::newRow("dark stored") << qlonglong(2) << true;
    QTest::newRow("light stored") << qlonglong(1) << false;
  }
  void aStoredChoiceArrivesAfterSystemWithTheFade() {
    QFETCH(qlonglong, stored);
    QFETCH(bool, dark);
    {
      const auto prefs = openPreferences();
      // Written and synced, with the handle dropped at the end of the block, before the app
      // exists, so the value is already stored when the app starts.
      prefs->setValue("theme_mode", QVariant::fromValue(stored));
      prefs->sync();
    }
    bool faded = false;
    std::optional<ui::ThemeMode> first;
    std::optional<ui::ThemeMode> applied;
    ToravinAdminApp* app = startRoot(1000, [&](ToravinAdminApp* root) {
      // Runs before the event loop has turned, so this is the mode the app starts with, before the
      // stored choice is applied.
      first = root->themeMode();
      // Looked at right after the root has applied the stored mode.
      connect(&state::read(themeProvider), &state::NotifierBase::changed, this, [&, root] {
        applied = root->themeMode();
        faded = root->findChild<QLabel*>("themeCrossFade") != nullptr;
      });
    });
    QVERIFY(app);
    QCOMPARE(first, ui::ThemeMode::System);
    // Waits for the first change of the notifier after the start.
    QTRY_VERIFY(applied.has_value());
    QCOMPARE(*applied, dark ? ui::ThemeMode::Dark : ui::ThemeMode::Light);
    QCOMPARE(ui::Theme::current().isDark(), dark);
    // The system here is light: a light choice changes nothing to fade.
    QCOMPARE(faded, dark);
  }

  void signInLinksStandOutOnWhite_data() {
    QTest::addColumn<int>("width");
    QTest::addColumn<QString>("opens");
    QTest::addColumn<QStringList>("links");
    for (const int width : {700, 1000, 1400}) {
      const QByteArray w = QByteArray::number(width);
      // Three widths each for sign-in and sign-up; recovery has two rows because its link reads
      // Login at 700 and Back to Login at 1000.
      QTest::newRow("sign-in " + w) << width << QString() << QStringList{"Forgot Password?", "Sign Up"};
      QTest::newRow("sign-up " + w) << width << "Sign Up" << QStringList{"Sign In"};
    }
    QTest::newRow("recovery 700") << 700 << "Forgot Password?" << QStringList{"Login"};
    QTest::newRow("recovery 1000") << 1000 << "Forgot Password?" << QStringList{"Back to Login"};
  }
  void signInLinksStandOutOnWhite() {
    QFETCH(int, width);
    QFETCH(QString, opens);
    QFETCH(QStringList, links);
    ToravinAdminApp* app = startRoot(width);
    QVERIFY(app);
    // Forced to light, so the links are judged against a white page.
    state::read(themeProvider).toggleTheme(false);
    QVERIFY(settled(app, Screen::SignIn));
    // Maps each visible TextButton by its text; when two buttons share a text, the one
    // findChildren gives last is kept.
    const auto buttonsOf = [](QWidget* root) {
      std::map<QString, ui::TextButton*> buttons;
      for (auto* b : root->findChildren<ui::TextButton*>()) {
        if (b->isVisibleTo(root)) buttons[b->text()] = b;
      }
      return buttons;
    };
    QWidget* screen = app->home();
    if (!opens.isEmpty()) {
      // operator[] puts in a null pointer when no button has that text, and the next check catches
      // it.
      ui::TextButton* opener = buttonsOf(screen)[opens];
      QVERIFY(opener);
      QTest::mouseClick(opener, Qt::LeftButton, {}, opener->rect().center());
      ui::Navigator* navigator = app->navigator();
      // A screen pushed on the navigator replaces the home as its top; this waits for that, then
      // for the new screen to be shown.
      QTRY_VERIFY(navigator->top() != app->home());
      screen = navigator->top();
      QTRY_VERIFY(screen->isVisible());
    }
    const std::map<QString, ui::TextButton*> buttons = buttonsOf(screen);
    for (const QString& text : links) {
      const auto it = buttons.find(text);
      QVERIFY2(it != buttons.end(), qPrintable(text));
      const QColor colour = it->second->label()->color();
      // Each link must reach kBodyText against white, and a failure message gives the text, the
      // colour and the ratio.
      const double ratio = wcag::contrast(colour, Qt::white);
      QVERIFY2(ratio >= wcag::kBodyText,
               qPrintable(QStringLiteral("%1 in %2: %3 to 1").arg(text, colour.name()).arg(ratio)));
    }
    if (opens.isEmpty()) {
      // The outlined demo button: its caption and its outline.
      auto* demo = screen->findChild<QWidget*>("demoModeButton");
      QVERIFY(demo);
      const auto captions = demo->findChildren<ui::TextLabel*>();
      QVERIFY(!captions.isEmpty());
      for (ui::TextLabel* caption : captions) QVERIFY(wcag::contrast(caption->color(), Qt::white) >= wcag::kBodyText);
    }
  }
};

QTEST_MAIN(LiveThemeSwitchTest)
#include "live_theme_switch_test.moc"
