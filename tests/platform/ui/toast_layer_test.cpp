#include <QLabel>
#include <QtTest>

#include "ui/app_frame.h"
#include "ui/theme.h"
#include "ui/toast.h"
#include "ui/toast_layer.h"

class TestToastLayer : public QObject {
  Q_OBJECT
 private slots:
  void toastIsDrawnAboveAnOverlayShownBeforeIt() {
    ui::AppFrame frame;
    frame.resize(900, 600);
    frame.show();
    QVERIFY(QTest::qWaitForWindowExposed(&frame));

    // A dialog-like barrier covering the whole window, in a colour no toast uses.
    auto* barrier = new QLabel(&frame);
    barrier->setAutoFillBackground(true);
    QPalette palette = barrier->palette();
    palette.setColor(QPalette::Window, QColor(255, 0, 255));
    barrier->setPalette(palette);
    barrier->setGeometry(frame.rect());
    barrier->show();
    barrier->raise();

    ui::Toasts::show({ui::ToastType::Success, ui::ToastStyle::Filled, "Saved", QString("All good"), 5000, 1});
    QTRY_COMPARE(frame.toastLayer()->visibleToastCount(), 1);
    // A dialog opened after the toast must not cover it either.
    auto* later = new QLabel(&frame);
    later->setGeometry(frame.rect());
    later->setAutoFillBackground(true);
    later->setPalette(palette);
    later->show();
    later->raise();

    ui::ToastLayer* layer = frame.toastLayer();
    QVERIFY(layer->isVisible());
    QVERIFY(layer->geometry().right() <= frame.width());
    QVERIFY(layer->geometry().top() < 40);
    // The toast slides and fades in: grab until it has been painted, and fail
    // only if the overlay still covers it after a generous while.
    const QPoint inside = layer->geometry().center();
    const QColor overlay(255, 0, 255);
    const bool shown = QTest::qWaitFor([&] { return frame.grab().toImage().pixelColor(inside) != overlay; }, 10000);
    QVERIFY2(shown, "the toast is hidden by the overlay");
  }

  // A filled toast takes the theme's notice fill of its type (white text does
  // not read on the bright default accents); without one it keeps its accent.
  void filledToastTakesTheThemesFill_data() {
    QTest::addColumn<int>("type");
    QTest::addColumn<QColor>("themeFill");
    QTest::addColumn<QColor>("expected");
    QTest::newRow("success, theme's fill") << int(ui::ToastType::Success) << QColor(0xFF157839) << QColor(0xFF157839);
    QTest::newRow("success, no fill in the theme") << int(ui::ToastType::Success) << QColor() << QColor(0xFF22C55E);
    QTest::newRow("error, theme's fill") << int(ui::ToastType::Error) << QColor(0xFFCC1111) << QColor(0xFFCC1111);
    QTest::newRow("error, no fill in the theme") << int(ui::ToastType::Error) << QColor() << QColor(0xFFEF4444);
    QTest::newRow("info, theme's fill") << int(ui::ToastType::Info) << QColor(0xFF0B5EE7) << QColor(0xFF0B5EE7);
    QTest::newRow("info, no fill in the theme") << int(ui::ToastType::Info) << QColor() << QColor(0xFF3B82F6);
  }
  void filledToastTakesTheThemesFill() {
    QFETCH(int, type);
    QFETCH(QColor, themeFill);
    QFETCH(QColor, expected);
    ui::ThemeData theme;
    theme.colorScheme.surface = Qt::white;
    // Each type's own role only: another type's fill must not leak into it.
    const QColor decoy(0xFF777700);
    theme.colorScheme.success = theme.colorScheme.errorNotice = theme.colorScheme.infoNotice = decoy;
    switch (ui::ToastType(type)) {
      case ui::ToastType::Success: theme.colorScheme.success = themeFill; break;
      case ui::ToastType::Error: theme.colorScheme.errorNotice = themeFill; break;
      case ui::ToastType::Info: theme.colorScheme.infoNotice = themeFill; break;
    }
    ui::Theme::instance().setCurrent(theme);
    ui::AppFrame frame;
    frame.resize(900, 600);
    frame.show();
    QVERIFY(QTest::qWaitForWindowExposed(&frame));
    ui::Toasts::show({ui::ToastType(type), ui::ToastStyle::Filled, "Booked", QString("Ann"), 60000, 1});
    QTRY_COMPARE(frame.toastLayer()->visibleToastCount(), 1);
    QWidget* card = frame.toastLayer()->findChild<QWidget*>("toast");
    QVERIFY(card);
    // Inside the card's left padding, clear of the rounded corners and the icon.
    const QPoint inside = card->mapTo(&frame, QPoint(6, card->height() / 2));
    QTRY_COMPARE_WITH_TIMEOUT(frame.grab().toImage().pixelColor(inside), expected, 10000);
    ui::Theme::instance().setCurrent(ui::ThemeData());
  }

  // Toasts stand below a bar they keep clear of while it is shown, follow it
  // when it moves or goes, and use the top again without it.
  void toastsKeepClearOfABar() {
    ui::AppFrame frame;
    frame.resize(900, 600);
    frame.show();
    QVERIFY(QTest::qWaitForWindowExposed(&frame));
    auto* bar = new QWidget(&frame);
    bar->setGeometry(0, 0, 900, 64);
    bar->show();
    ui::ToastLayer* layer = frame.toastLayer();
    layer->keepClearOf(bar);
    ui::Toasts::show({ui::ToastType::Info, ui::ToastStyle::Flat, "Kept clear", std::nullopt, 60000, 1});
    QTRY_COMPARE(layer->visibleToastCount(), 1);
    QTRY_COMPARE(layer->geometry().top(), 64 + 16);
    bar->setGeometry(0, 0, 900, 100);
    QTRY_COMPARE(layer->geometry().top(), 100 + 16);
    bar->hide();
    QTRY_COMPARE(layer->geometry().top(), 16);
    bar->show();
    QTRY_COMPARE(layer->geometry().top(), 100 + 16);
    delete bar;
    QTRY_COMPARE(layer->geometry().top(), 16);
    // A new toast after the bar is gone stands at the top as well.
    ui::Toasts::show({ui::ToastType::Info, ui::ToastStyle::Flat, "Second", std::nullopt, 60000, 1});
    QTRY_COMPARE(layer->visibleToastCount(), 2);
    QCOMPARE(layer->geometry().top(), 16);
  }

  void toastClosesAfterItsTimeAndOnItsCloseButton() {
    ui::AppFrame frame;
    frame.resize(900, 600);
    frame.show();
    ui::Toasts::show({ui::ToastType::Info, ui::ToastStyle::Flat, "Short", std::nullopt, 100, 1});
    ui::Toasts::show({ui::ToastType::Error, ui::ToastStyle::Flat, "Long", std::nullopt, 60000, 1});
    QTRY_COMPARE(frame.toastLayer()->visibleToastCount(), 2);
    QTRY_COMPARE(frame.toastLayer()->visibleToastCount(), 1);
    QWidget* close = nullptr;
    for (QWidget* button : frame.toastLayer()->findChildren<QWidget*>("toastClose")) {
      if (button->isVisibleTo(frame.toastLayer())) close = button;
    }
    QVERIFY(close);
    QTest::mouseClick(close, Qt::LeftButton);
    QTRY_COMPARE(frame.toastLayer()->visibleToastCount(), 0);
  }

  // A toast's texts keep what they measured and drew; a long description
  // still wraps inside the toast, and a title seen before measures the same.
  void toastTextsWrapInsideTheToast() {
    ui::AppFrame frame;
    frame.resize(900, 600);
    frame.show();
    const QString longText = QString("word ").repeated(40).trimmed();
    for (int i = 0; i < 2; ++i) {
      ui::Toasts::show({ui::ToastType::Info, ui::ToastStyle::Flat, "Same title", longText, 60000, 1});
    }
    QTRY_COMPARE(frame.toastLayer()->visibleToastCount(), 2);
    const QList<QLabel*> titles = frame.toastLayer()->findChildren<QLabel*>("toastTitle");
    const QList<QLabel*> descriptions = frame.toastLayer()->findChildren<QLabel*>("toastDescription");
    QCOMPARE(descriptions.size(), 2);
    for (QLabel* description : descriptions) {
      // Laid out once the layer has settled.
      QTRY_VERIFY2(description->height() >= 3 * description->fontMetrics().height(), "the description is not wrapped");
      QVERIFY(description->geometry().right() < description->parentWidget()->width());
      QCOMPARE(description->height(), description->heightForWidth(description->width()));
    }
    QCOMPARE(titles[0]->size(), titles[1]->size());
    QCOMPARE(titles[0]->height(), titles[0]->sizeHint().height());
  }

  void toastTextIsPlain() {
    ui::AppFrame frame;
    frame.show();
    ui::Toasts::show({ui::ToastType::Info, ui::ToastStyle::Flat, "<b>Ann</b>", QString("<i>x</i>"), 5000, 1});
    QTRY_VERIFY(frame.toastLayer()->findChild<QLabel*>("toastTitle"));
    auto* title = frame.toastLayer()->findChild<QLabel*>("toastTitle");
    QCOMPARE(title->textFormat(), Qt::PlainText);
    QCOMPARE(title->text(), QString("<b>Ann</b>"));
  }
};

QTEST_MAIN(TestToastLayer)
#include "toast_layer_test.moc"
