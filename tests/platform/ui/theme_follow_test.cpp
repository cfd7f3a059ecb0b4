// Labels and toasts keep their theme colour through a live theme change,
// wherever they sit; a frame whose mode follows the system follows the platform's palette
// while it runs, and a fixed mode ignores it.
#include <QProxyStyle>
#include <QSignalSpy>
#include <QVBoxLayout>
#include <QtTest>

#include "ui/app_frame.h"
#include "ui/scroll_area.h"
#include "ui/system_appearance.h"
#include "ui/text_button.h"
#include "ui/text_label.h"
#include "ui/theme.h"
#include "ui/toast.h"
#include "ui/toast_layer.h"

namespace {

// Builds a minimal theme in which only the brightness and the colour roles are set. Primary is the
// same in both modes, while onSurface differs: the dark mode's onSurface is white, which the paint
// check in labelsFollowALiveChange looks for. onBackground, onSurfaceVariant and inverseSurface
// copy onSurface, and surfaceContainer and onInverseSurface copy surface, so a widget gets the
// same text colour whichever of these roles it reads.
ui::ThemeData themeOf(bool dark) {
  ui::ThemeData t;
  t.brightness = dark ? ui::Brightness::Dark : ui::Brightness::Light;
  ui::ColorScheme& c = t.colorScheme;
  c.primary = QColor(0xFF7BC9E8);
  c.onPrimary = Qt::white;
  c.surface = dark ? QColor(0xFF1A1A1A) : Qt::white;
  c.onSurface = dark ? Qt::white : QColor(0xFF1A1C1E);
  c.background = dark ? QColor(0xFF121212) : QColor(0xFFF8F9FF);
  c.onBackground = c.onSurface;
  c.surfaceContainer = c.surface;
  c.onSurfaceVariant = c.onSurface;
  c.inverseSurface = c.onSurface;
  c.onInverseSurface = c.surface;
  return t;
}

// Stands in for the platform: its palette is what the style polishes, light
// or dark as the test says.
class PlatformStyle : public QProxyStyle {
 public:
  // Read on every palette polish, so systemTurns sets it before sending the theme change event,
  // and cleanup resets it.
  bool dark = false;
  // The base polish runs first. Four roles are then overwritten only when dark, so in light mode
  // the palette is exactly what the base style produces.
  void polish(QPalette& palette) override {
    QProxyStyle::polish(palette);
    if (!dark) return;
    palette.setColor(QPalette::Window, QColor(0xFF202020));
    palette.setColor(QPalette::WindowText, Qt::white);
    palette.setColor(QPalette::Dark, QColor(0xFF101010));
    palette.setColor(QPalette::Mid, QColor(0xFF181818));
  }
  using QProxyStyle::polish;
};

// QPalette built from one colour derives its other roles from it. Passing true replaces the
// application palette to act as a system switch, and cleanup passes false to return to light.
QPalette plainPalette(bool dark) {
  QPalette p(dark ? QColor(0xFF202020) : QColor(0xFFEFEFEF));
  return p;
}

// Each value gives the label a different parent chain: inside ui::ScrollArea, under a widget with
// its own style sheet, or inside a ui::TextButton (which is also placed in a scroll area).
enum class Place { ScrollArea, UnderStyleSheet, TextButton };
// The two ways systemTurns can announce a switch: a ThemeChange event backed by the style's
// palette, or a replaced application palette.
enum class Change { PlatformTheme, PaletteReplaced };

// The proxy style is installed once for the whole run. Each test leaves the system light again in
// cleanup, so no row starts dark because an earlier row turned it.
class ThemeFollowTest : public QObject {
  Q_OBJECT

  PlatformStyle* style_ = nullptr;

  // Tells the application the system turned `dark`, as the platform would.
  void systemTurns(bool dark, Change how, QWidget* window) {
    // The flag is set before the event is sent, so anything that re-polishes the palette while
    // handling ThemeChange already gets the dark colours. The event goes to the window's QWindow,
    // as a platform theme change would.
    if (how == Change::PlatformTheme) {
      style_->dark = dark;
      QEvent themeChange(QEvent::ThemeChange);
      QCoreApplication::sendEvent(window->windowHandle(), &themeChange);
    } else {
      // No event is sent here: replacing the application palette is itself the change the
      // application has to notice.
      QApplication::setPalette(plainPalette(dark));
    }
  }

 private slots:
  // QApplication::setStyle takes ownership of the style. style_ is kept only to flip its flag.
  void initTestCase() {
    style_ = new PlatformStyle();
    QApplication::setStyle(style_);
  }

  void cleanup() {
    // The system light again, whichever way it was turned.
    style_->dark = false;
    QApplication::setPalette(plainPalette(false));
    // QTRY waits until SystemAppearance reports light again, because it may notice the reset only
    // after events have been processed.
    QTRY_VERIFY(!ui::SystemAppearance::instance().prefersDark());
  }

  void labelsFollowALiveChange_data() {
    QTest::addColumn<Place>("place");
    QTest::newRow("in a scroll area") << Place::ScrollArea;
    QTest::newRow("under a style sheet set again") << Place::UnderStyleSheet;
    QTest::newRow("in a text button") << Place::TextButton;
  }
  // Each row builds its window under the light theme and checks the label's WindowText. It then
  // switches to the dark theme and checks the role again and the painted pixels, so a label that
  // repaints with a stale or restored colour fails.
  void labelsFollowALiveChange() {
    QFETCH(Place, place);
    ui::Theme::instance().setCurrent(themeOf(false));
    QWidget window;
    auto* column = new QVBoxLayout(&window);
    auto* content = new QWidget();
    auto* inner = new QVBoxLayout(content);
    ui::TextLabel* label = nullptr;
    // Here the label belongs to the button, and its colour comes from the button's function of the
    // theme (onSurface), not from the label itself.
    if (place == Place::TextButton) {
      auto* button = new ui::TextButton("Sign Up", [](const ui::ThemeData& t) { return t.colorScheme.onSurface; });
      inner->addWidget(button);
      label = button->label();
    } else {
      label = new ui::TextLabel("Patients");
      inner->addWidget(label);
    }
    // The selector matches only the widget named holder, so the sheet's transparency reaches no
    // other widget.
    const QString sheet = "QWidget#holder{background:transparent;}";
    if (place == Place::UnderStyleSheet) {
      content->setObjectName("holder");
      content->setStyleSheet(sheet);
      column->addWidget(content);
    } else {
      column->addWidget(new ui::ScrollArea(content));
    }
    window.resize(300, 200);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(label->palette().color(QPalette::WindowText), themeOf(false).colorScheme.onSurface);

    ui::Theme::instance().setCurrent(themeOf(true));
    // Whoever keeps a style sheet applies it again with the new colours.
    if (place == Place::UnderStyleSheet) content->setStyleSheet(sheet + " ");
    // QTRY because the label may pick up the new theme only after queued events.
    QTRY_COMPARE(label->palette().color(QPalette::WindowText), themeOf(true).colorScheme.onSurface);
    // And what is painted is the new colour, not a restored one.
    const QImage shot = label->grab().toImage();
    // The scan stops at the first pixel that is both light (gray above 200) and mostly opaque
    // (alpha above 200). Dark onSurface is white, so text painted in the new colour yields such a
    // pixel.
    bool light = false;
    for (int y = 0; y < shot.height() && !light; ++y) {
      for (int x = 0; x < shot.width() && !light; ++x)
        light = qGray(shot.pixel(x, y)) > 200 && qAlpha(shot.pixel(x, y)) > 200;
    }
    QVERIFY2(light, "no white text was painted");
  }

  // A 60-second auto-close keeps the toast up across the switch. The title's colour is read
  // through its foregroundRole, so the check holds whichever palette role the label paints with.
  void aFlatToastFollowsASwitchWhileItShows() {
    ui::Theme::instance().setCurrent(themeOf(false));
    QWidget window;
    auto* layer = new ui::ToastLayer(&window);
    window.resize(500, 300);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    ui::Toasts::show({.title = "Saved", .description = QString("Booking kept"), .autoCloseMs = 60000});
    QTRY_COMPARE(layer->visibleToastCount(), 1);
    auto* title = layer->findChild<QLabel*>("toastTitle");
    QVERIFY(title);
    QTRY_COMPARE(title->palette().color(title->foregroundRole()), themeOf(false).colorScheme.onSurface);
    ui::Theme::instance().setCurrent(themeOf(true));
    QTRY_COMPARE(title->palette().color(title->foregroundRole()), themeOf(true).colorScheme.onSurface);
  }

  // Only System mode follows the switch. Light stays light, and Dark stays dark whatever the
  // system does, so darkAfter is true for Dark.
  void systemModeFollowsThePlatform_data() {
    QTest::addColumn<ui::ThemeMode>("mode");
    QTest::addColumn<Change>("how");
    QTest::addColumn<bool>("darkAfter");
    QTest::newRow("system, platform theme") << ui::ThemeMode::System << Change::PlatformTheme << true;
    QTest::newRow("system, palette replaced") << ui::ThemeMode::System << Change::PaletteReplaced << true;
    QTest::newRow("light ignores it") << ui::ThemeMode::Light << Change::PlatformTheme << false;
    QTest::newRow("dark ignores it") << ui::ThemeMode::Dark << Change::PaletteReplaced << true;
  }
  void systemModeFollowsThePlatform() {
    QFETCH(ui::ThemeMode, mode);
    QFETCH(Change, how);
    QFETCH(bool, darkAfter);
    ui::AppFrame frame;
    // A theme is asked for only once the mode resolves to it.
    const ui::ThemeData light = themeOf(false), dark = themeOf(true);
    bool darkAsked = false;
    frame.setThemes([&]() -> const ui::ThemeData& { return light; },
                    [&]() -> const ui::ThemeData& {
                      darkAsked = true;
                      return dark;
                    });
    frame.setThemeMode(mode);
    frame.resize(400, 300);
    frame.show();
    QVERIFY(QTest::qWaitForWindowExposed(&frame));
    // Before any change the system is light, so only Dark mode starts dark, and only then has the
    // dark theme been asked for.
    QCOMPARE(ui::Theme::current().isDark(), mode == ui::ThemeMode::Dark);
    QCOMPARE(darkAsked, mode == ui::ThemeMode::Dark);

    // Seen right after the frame has reacted to the change.
    bool faded = false;
    // The connected lambda runs when changed is emitted, so faded records whether a cross-fade
    // label exists at that moment. Only System mode is expected to start one.
    QSignalSpy noticed(&ui::SystemAppearance::instance(), &ui::SystemAppearance::changed);
    connect(&ui::SystemAppearance::instance(), &ui::SystemAppearance::changed, &frame,
            [&] { faded = frame.findChild<QLabel*>("themeCrossFade") != nullptr; });
    systemTurns(true, how, &frame);
    QTRY_COMPARE(noticed.count(), 1);
    // The signal's first argument reports the system as dark in every row, including the fixed
    // modes that ignore it.
    QCOMPARE(noticed.first().first().toBool(), true);
    QCOMPARE(ui::Theme::current().isDark(), darkAfter);
    QCOMPARE(faded, mode == ui::ThemeMode::System);
    // The theme's palette is back in force, not the platform's.
    QCOMPARE(QGuiApplication::palette().color(QPalette::Window), ui::Theme::current().colorScheme.background);

    // Only System mode is switched back, to check that it also follows the platform to light, as a
    // second emission.
    if (mode == ui::ThemeMode::System) {
      systemTurns(false, how, &frame);
      QTRY_COMPARE(noticed.count(), 2);
      QCOMPARE(ui::Theme::current().isDark(), false);
    }
  }
};

}  // namespace

QTEST_MAIN(ThemeFollowTest)
#include "theme_follow_test.moc"
