/*
 * Qt Test cases for the shared form controls: the text field, the primary button, hint contrast in
 * both themes, the fade-in wrapper and the logo header and mark. Most cases build a frame, put the
 * widget under test as its home, drive it with simulated keys and clicks, then check its state,
 * its palette or a grabbed image. Data-driven cases pair a _data slot that adds columns and rows
 * with the slot of the same name, which reads each row by QFETCH. Qt Test runs initTestCase once
 * before all of them.
 */
#include <QLineEdit>
#include <QPainterPath>
#include <QVBoxLayout>
#include <QtTest>

#include "auth_test_support.h"
#include "ui/icon_button.h"
#include "ui/icon_view.h"
#include "ui/progress_indicator.h"
#include "ui/text_label.h"
#include "wcag_contrast.h"
#include "widgets/animated_fade_in.h"
#include "widgets/calvenna_logo_painter.h"
#include "widgets/custom_text_field.h"
#include "widgets/glass_search_bar.h"
#include "widgets/list_page_header.h"
#include "widgets/logo_header.h"
#include "widgets/primary_button.h"

class TestSharedControls : public QObject {
  Q_OBJECT
 private slots:
  // Qt Test calls this once before the first case, so what registerAppFonts sets up is in place
  // for every case, including the font-size check in the logo test.
  void initTestCase() { registerAppFonts(); }

  void passwordFieldHidesUntilTheEyeIsPressed() {
    auto frame = makeFrame(600);
    auto* field = new CustomTextField({.label = "Password",
                                       .hint = "\u2022\u2022\u2022\u2022\u2022\u2022\u2022\u2022",
                                       .leadingIcon = "lock_outline",
                                       .isPassword = true});
    frame->setHome(field);
    QLineEdit* edit = field->lineEdit();
    QTest::keyClicks(edit, "s3cret");
    // The cursor is moved off the end so that the check after the first click proves revealing
    // keeps the cursor position, not just the text.
    edit->setCursorPosition(2);
    QCOMPARE(edit->echoMode(), QLineEdit::Password);
    QCOMPARE(edit->displayText(), QString(6, QChar(0x2022)));  // one bullet per character
    // The toggle is looked up by object name, so renaming "obscureToggle" in the field breaks this
    // lookup and the one in plainFieldNeverHides.
    auto* eye = field->findChild<ui::IconButton*>("obscureToggle");
    QVERIFY(eye && eye->isVisible());
    QCOMPARE(eye->iconView()->name(), QString("visibility"));
    // The icon is its only label: its tip and accessible name say what it does.
    QCOMPARE(eye->toolTip(), QString("Show password"));
    QCOMPARE(eye->accessibleName(), QString("Show password"));
    // The first click reveals: echo mode, icon name and accessible name flip together, while the
    // text "s3cret" and the cursor at 2 must survive the switch.
    QTest::mouseClick(eye, Qt::LeftButton);
    QCOMPARE(edit->echoMode(), QLineEdit::Normal);
    QCOMPARE(eye->iconView()->name(), QString("visibility_off"));
    QCOMPARE(eye->accessibleName(), QString("Hide password"));
    QCOMPARE(edit->text(), QString("s3cret"));
    QCOMPARE(edit->cursorPosition(), 2);
    // A second click hides the text again, so the eye is a two-way switch and not a one-shot
    // reveal.
    QTest::mouseClick(eye, Qt::LeftButton);
    QCOMPARE(edit->echoMode(), QLineEdit::Password);
    // A rebuild without the password flag drops the eye and shows the text,
    // but the hiding itself is kept for when the flag comes back.
    field->setPassword(false);
    // The same eye pointer is still used here, so setPassword(false) hides the toggle rather than
    // deleting it.
    QVERIFY(!eye->isVisible());
    QCOMPARE(edit->echoMode(), QLineEdit::Normal);
    field->setPassword(true);
    QCOMPARE(edit->echoMode(), QLineEdit::Password);
  }

  void plainFieldNeverHides() {
    auto frame = makeFrame(600);
    auto* field =
        new CustomTextField({.label = "Email Address", .hint = "name@clinic.example", .leadingIcon = "mail_outline"});
    frame->setHome(field);
    QCOMPARE(field->lineEdit()->echoMode(), QLineEdit::Normal);
    // Only a shown toggle counts here, which matches the password case, where the eye is hidden
    // but kept.
    QVERIFY(!findShown<ui::IconButton>(field, "obscureToggle"));
    auto* label = field->findChild<ui::TextLabel*>("fieldLabel");
    QCOMPARE(label->text(), QString("Email Address"));
    QCOMPARE(field->lineEdit()->placeholderText(), QString("name@clinic.example"));
  }

  // Enter: a password field ends editing, another moves on; both hand over the text.
  void enterSubmits_data() {
    // Three rows cover both field kinds with a callback, and a plain field without one.
    QTest::addColumn<bool>("isPassword");
    QTest::addColumn<bool>("withCallback");
    QTest::newRow("password, with callback") << true << true;
    QTest::newRow("plain, with callback") << false << true;
    QTest::newRow("plain, without callback") << false << false;
  }
  void enterSubmits() {
    QFETCH(bool, isPassword);
    QFETCH(bool, withCallback);
    auto frame = makeFrame(600);
    auto* form = new QWidget();
    auto* column = new QVBoxLayout(form);
    QStringList submitted;
    // onSubmitted is set only when the row asks for it.
    CustomTextField::Params params{.label = "First", .hint = "", .leadingIcon = "person", .isPassword = isPassword};
    if (withCallback) params.onSubmitted = [&](const QString& text) { submitted << text; };
    auto* first = new CustomTextField(params, form);
    auto* second = new CustomTextField({.label = "Second", .hint = "", .leadingIcon = "person"}, form);
    column->addWidget(first);
    column->addWidget(second);
    frame->setHome(form);
    // The window is activated before focus is set, so the line edit really holds focus; the
    // hasFocus checks at the end depend on it.
    frame->activateWindow();
    first->lineEdit()->setFocus();
    QTest::keyClicks(first->lineEdit(), "abc");
    // After "abc" and Return, the list holds "abc" only with a callback. In every row the first
    // field loses focus, and focus lands on the second field only when the first is not a password
    // field.
    QTest::keyClick(first->lineEdit(), Qt::Key_Return);
    QCOMPARE(submitted, withCallback ? QStringList{"abc"} : QStringList{});
    QVERIFY(!first->lineEdit()->hasFocus());
    QCOMPARE(second->lineEdit()->hasFocus(), !isPassword);
  }

  void theControllerIsSharedAndKept() {
    auto frame = makeFrame(600);
    // The controller is parented to the frame, not the field, so it is still alive after the field
    // is deleted below.
    auto* controller = new ui::TextController("preset", frame.get());
    QStringList edits;
    auto* field = new CustomTextField({.label = "Email Address",
                                       .hint = "",
                                       .leadingIcon = "mail_outline",
                                       .controller = controller,
                                       .onChanged = [&](const QString& t) { edits << t; }});
    frame->setHome(field);
    QCOMPARE(field->lineEdit()->text(), QString("preset"));
    // A programmatic setText reaches the field but does not call onChanged, as the still empty
    // edits list shows.
    controller->setText("from the form");
    QCOMPARE(field->text(), QString("from the form"));
    QCOMPARE(edits, QStringList{});  // only the user's edits are reported
    // Typing X appends "x" to "from the form". The controller then reads "from the formx", and the
    // single user edit is reported once with the whole text.
    QTest::keyClick(field->lineEdit(), Qt::Key_X);
    QCOMPARE(controller->text(), QString("from the formx"));
    QCOMPARE(edits, QStringList{"from the formx"});
    delete field;
    QCOMPARE(controller->text(), QString("from the formx"));  // the field does not own it
  }

  void primaryButtonPresses_data() {
    QTest::addColumn<bool>("withAction");
    QTest::addColumn<bool>("loading");
    QTest::addColumn<bool>("runs");
    // Rows: idle with an action runs once, busy ignores the click, and without an action nothing
    // runs. runs also decides the expected fill, since only a button that would run shows the
    // primary colour.
    QTest::newRow("idle") << true << false << true;
    QTest::newRow("busy") << true << true << false;
    QTest::newRow("without action") << false << false << false;
  }
  void primaryButtonPresses() {
    QFETCH(bool, withAction);
    QFETCH(bool, loading);
    QFETCH(bool, runs);
    auto frame = makeFrame(600);
    int presses = 0;
    PrimaryButton::Params params{.label = "Sign In to Clinic", .isLoading = loading};
    if (withAction) params.onPressed = [&] { ++presses; };
    auto* holder = new QWidget();
    auto* column = new QVBoxLayout(holder);
    auto* button = new PrimaryButton(params, holder);
    column->addWidget(button);
    column->addStretch();
    frame->setHome(holder);
    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(presses, runs ? 1 : 0);
    // While loading, a spinner stands in for the label, so exactly one of the two is shown.
    QCOMPARE(findShown<ui::CircularProgressIndicator>(button) != nullptr, loading);
    QCOMPARE(findShown<ui::TextLabel>(button) != nullptr, !loading);
    const QColor background = button->backgroundColor();
    const QColor primary = ui::Theme::current().colorScheme.primary;
    QCOMPARE(background == primary, runs);
    // The button fills the column: the holder's contents width minus the layout's side margins.
    // For example, a contents width of 500 with margins of 10 on each side gives 480.
    QCOMPARE(button->width(),
             holder->contentsRect().width() - column->contentsMargins().left() - column->contentsMargins().right());
    if (loading) {
      // The form finishes: the label is back and presses work again.
      button->setLoading(false);
      QTest::mouseClick(button, Qt::LeftButton);
      QCOMPARE(presses, 1);
      QVERIFY(findShown<ui::TextLabel>(button));
    }
  }

  void primaryButtonTakesThePrimaryColourInBothThemes() {
    // A fresh frame is built per mode, and the expected fill is the same constant in both, so the
    // brand fill does not follow the theme.
    for (ui::ThemeMode mode : {ui::ThemeMode::Light, ui::ThemeMode::Dark}) {
      auto frame = makeFrame(600, 400, mode);
      auto* button = new PrimaryButton({.label = "Go", .onPressed = [] {}});
      frame->setHome(button);
      QCOMPARE(button->backgroundColor(), QColor(0xFF7BC9E8));
    }
  }

  // The label reads on the brand fill in both themes (white on it is 1.85:1),
  // and a disabled button is drawn apart from an enabled one.
  void primaryButtonLabelReadsOnTheBrandFill() {
    for (ui::ThemeMode mode : {ui::ThemeMode::Light, ui::ThemeMode::Dark}) {
      auto frame = makeFrame(600, 400, mode);
      auto* holder = new QWidget();
      auto* column = new QVBoxLayout(holder);
      auto* enabled = new PrimaryButton({.label = "Go", .onPressed = [] {}}, holder);
      // Built without onPressed; its fill must differ from that of the enabled button.
      auto* disabled = new PrimaryButton({.label = "Go"}, holder);
      column->addWidget(enabled);
      column->addWidget(disabled);
      frame->setHome(holder);
      // QTRY_VERIFY turns the event loop until both buttons are visible, before any pixel is read.
      QTRY_VERIFY(enabled->isVisible() && disabled->isVisible());
      const QImage image = enabled->grab().toImage();
      // A pixel near the left edge at mid-height stands for the fill and must match the brand
      // colour exactly.
      const QColor fill = image.pixelColor(4, image.height() / 2);
      QCOMPARE(fill, QColor(0xFF7BC9E8));
      auto* label = enabled->findChild<ui::TextLabel*>();
      QVERIFY(label);
      // The label's rectangle is mapped into the button's coordinates and scaled by the image's
      // device pixel ratio. At ratio 2, a label at (10, 8) sized 40x20 covers (20, 16) sized 80x40
      // in image pixels.
      const QRect box(label->mapTo(enabled, QPoint(0, 0)) * image.devicePixelRatio(),
                      label->size() * image.devicePixelRatio());
      QVERIFY(wcag::strongestContrastIn(image, box, fill) >= wcag::kBodyText);
      QVERIFY(disabled->backgroundColor() != enabled->backgroundColor());
    }
  }

  // An empty field's hint reads on the field's fill, in both themes, for a
  // field built in the theme and one switched to it.
  void fieldHintsRead_data() {
    QTest::addColumn<int>("control");
    QTest::addColumn<bool>("dark");
    QTest::addColumn<bool>("switched");
    // The bound 3 matches the three names here, and the index chooses the widget in
    // fieldHintsRead. That gives 3 controls × 2 themes × 2 build modes = 12 rows.
    const char* controls[] = {"text field", "list page header", "search bar"};
    for (int control = 0; control < 3; ++control) {
      for (bool dark : {false, true}) {
        for (bool switched : {false, true}) {
          QTest::addRow("%s, %s%s", controls[control], dark ? "dark" : "light", switched ? ", switched" : "")
              << control << dark << switched;
        }
      }
    }
  }
  void fieldHintsRead() {
    QFETCH(int, control);
    QFETCH(bool, dark);
    QFETCH(bool, switched);
    const ui::ThemeMode mode = dark ? ui::ThemeMode::Dark : ui::ThemeMode::Light;
    // A switched row starts in the opposite theme. With dark and switched, the frame starts Light
    // and is set to Dark later; an unswitched row starts in its target theme.
    auto frame = makeFrame(600, 400, dark != switched ? ui::ThemeMode::Dark : ui::ThemeMode::Light);
    QWidget* home = nullptr;
    if (control == 0) {
      home = new CustomTextField({.label = "Email Address", .hint = "name@example.com", .leadingIcon = "mail_outline"});
    } else if (control == 1) {
      home = new ListPageHeader({}, {}, {.caption = "Professionals", .addLabel = "New", .searchHint = "Search..."});
    } else {
      home = new GlassSearchBar("Search...");
    }
    frame->setHome(home);
    if (switched) frame->setThemeMode(mode);
    // QTRY_COMPARE waits for the theme change to go through the event loop before any colour is
    // read.
    QTRY_COMPARE(ui::Theme::current().isDark(), dark);
    auto* edit = home->findChild<QLineEdit*>();
    QVERIFY(edit && edit->text().isEmpty());
    const ui::ThemeData& theme = ui::Theme::current();
    // Only the text field is measured on its own fill; the header and the search bar are measured
    // on the scheme's surface colour.
    const QColor fill = control == 0 ? theme.textField.fill : theme.colorScheme.surface;
    // The placeholder colour is passed through wcag::over with the fill before the ratio is taken,
    // so the compared colour is the one drawn on that fill.
    const QColor hint = wcag::over(edit->palette().color(QPalette::PlaceholderText), fill);
    const double ratio = wcag::contrast(hint, fill);
    // On failure the message names both colours and the ratio to two decimals, in the form
    // "#8a8a8a on #ffffff: 3.45 to 1".
    QVERIFY2(ratio >= wcag::kBodyText,
             qPrintable(QStringLiteral("%1 on %2: %3 to 1").arg(hint.name(), fill.name()).arg(ratio, 0, 'f', 2)));
  }

  void fadeInStartsLowAndTransparentAndRunsOnce() {
    auto frame = makeFrame(600);
    auto* host = new QWidget();
    auto* column = new QVBoxLayout(host);
    auto* first = new QWidget();
    first->setMinimumHeight(100);
    auto* fade = new AnimatedFadeIn(first, {0, 30});
    column->addWidget(fade);
    frame->setHome(host);
    // Right after being shown, the fade is near its start: progress is below 0.2, the content sits
    // more than 20 px down, and a graphics effect is attached.
    QVERIFY(fade->progress() < 0.2);
    QVERIFY(first->y() > 20);
    auto* effect = first->graphicsEffect();
    QVERIFY(effect);
    // Once finished, the content is back at the origin and its effect is removed.
    QTRY_COMPARE(fade->progress(), 1.0);
    QCOMPARE(first->pos(), QPoint(0, 0));
    QVERIFY(!first->graphicsEffect());
    auto* second = new QWidget();
    // Content set after the run appears in place at once and with no effect, so the fade does not
    // play again.
    fade->setContent(second);
    QCOMPARE(second->pos(), QPoint(0, 0));
    QVERIFY(!second->graphicsEffect());
  }

  // A long list under one opacity effect would be drawn whole on every frame.
  void fadeInOfVeryTallContentOnlySlides() {
    auto frame = makeFrame(600);
    auto* host = new QWidget();
    auto* column = new QVBoxLayout(host);
    auto* tall = new QWidget();
    // One pixel over kMaxFadedHeight puts the content over the limit: it gets no graphics effect,
    // yet it still slides to the origin.
    tall->setMinimumHeight(AnimatedFadeIn::kMaxFadedHeight + 1);
    auto* fade = new AnimatedFadeIn(tall, {0, 30});
    column->addWidget(fade);
    frame->setHome(host);
    // Waits until layout has given the content its full height before checking that no effect is
    // attached.
    QTRY_VERIFY(tall->height() > AnimatedFadeIn::kMaxFadedHeight);
    QVERIFY(!tall->graphicsEffect());
    QTRY_COMPARE(fade->progress(), 1.0);
    QCOMPARE(tall->pos(), QPoint(0, 0));
  }

  void logoWordFollowsTheVariant_data() {
    QTest::addColumn<int>("themeMode");
    QTest::addColumn<int>("isDark");  // -1: not given
    QTest::addColumn<QColor>("word");
    // With no variant given, the word colour follows the theme; a given variant overrides the
    // theme, so the two crossed rows expect the other theme's colour.
    QTest::newRow("dark theme, not given") << int(ui::ThemeMode::Dark) << -1 << QColor(Qt::white);
    QTest::newRow("light theme, not given") << int(ui::ThemeMode::Light) << -1 << QColor(0xFF1A1A1A);
    QTest::newRow("dark theme, given false") << int(ui::ThemeMode::Dark) << 0 << QColor(0xFF1A1A1A);
    QTest::newRow("light theme, given true") << int(ui::ThemeMode::Light) << 1 << QColor(Qt::white);
  }
  void logoWordFollowsTheVariant() {
    QFETCH(int, themeMode);
    QFETCH(int, isDark);
    QFETCH(QColor, word);
    auto frame = makeFrame(600, 400, ui::ThemeMode(themeMode));
    // The int column becomes std::optional<bool>: -1 gives nullopt, and any other value gives
    // isDark == 1.
    auto* logo = new LogoHeader(80, isDark < 0 ? std::nullopt : std::optional<bool>(isDark == 1));
    frame->setHome(logo);
    QCOMPARE(logo->brandLabel()->text(), QString("calvenna"));
    QCOMPARE(logo->brandLabel()->palette().color(QPalette::WindowText), word);
    // The requested size is compared exactly, but the rendered size only to within 1 px, because
    // QFontInfo::pixelSize returns a whole number, so 22 or 23 passes.
    QCOMPARE(logo->brandFontSize(), 22.4);
    QVERIFY(qAbs(QFontInfo(logo->brandLabel()->font()).pixelSize() - 22.4) < 1.0);
  }

  void logoMarkShapes() {
    // A 100 by 100 size keeps the expected bounds as plain numbers.
    const QSizeF size(100, 100);
    const QRectF yellow = CalvennaLogoPainter::yellowShape(size).boundingRect();
    const QRectF blue = CalvennaLogoPainter::blueShape(size).boundingRect();
    // Left half of a disc of radius 46 about (46, 42): 4 above the square.
    QCOMPARE(yellow.left(), 0.0);
    // Only the left half of the disc is taken, so the right edge is the centre x, 46, and the
    // bottom is 42 + 46 = 88.
    QCOMPARE(yellow.right(), 46.0);
    QCOMPARE(yellow.top(), -4.0);
    QCOMPARE(yellow.bottom(), 88.0);
    // Right half of a disc of radius 34 about (46, 58).
    QCOMPARE(blue.left(), 46.0);
    // 46 + 34 = 80, 58 − 34 = 24 and 58 + 34 = 92, so the blue half meets the yellow one on x =
    // 46.
    QCOMPARE(blue.right(), 80.0);
    QCOMPARE(blue.top(), 24.0);
    QCOMPARE(blue.bottom(), 92.0);
  }
};

// QTEST_MAIN supplies main with the application object the widgets need, and the .moc include
// builds the Q_OBJECT code for a class declared in a .cpp file.
QTEST_MAIN(TestSharedControls)
#include "shared_controls_test.moc"
