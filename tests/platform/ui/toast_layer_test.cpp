#include <QtTest>
#include <QLabel>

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

    ui::Toasts::show({ui::ToastType::Success, ui::ToastStyle::Filled, "Saved", QString("All good"),
                      5000, 1});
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
    const bool shown = QTest::qWaitFor(
        [&] { return frame.grab().toImage().pixelColor(inside) != overlay; }, 10000);
    QVERIFY2(shown, "the toast is hidden by the overlay");
  }

  // A filled success toast takes the theme's success fill (white text does not
  // read on the bright default green); without one it keeps that green.
  void filledSuccessToastTakesTheThemesFill_data() {
    QTest::addColumn<QColor>("success");
    QTest::addColumn<QColor>("expected");
    QTest::newRow("theme's fill") << QColor(0xFF157839) << QColor(0xFF157839);
    QTest::newRow("no fill in the theme") << QColor() << QColor(0xFF22C55E);
  }
  void filledSuccessToastTakesTheThemesFill() {
    QFETCH(QColor, success);
    QFETCH(QColor, expected);
    ui::ThemeData theme;
    theme.colorScheme.surface = Qt::white;
    theme.colorScheme.success = success;
    theme.colorScheme.onSuccess = Qt::white;
    ui::Theme::instance().setCurrent(theme);
    ui::AppFrame frame;
    frame.resize(900, 600);
    frame.show();
    QVERIFY(QTest::qWaitForWindowExposed(&frame));
    ui::Toasts::show({ui::ToastType::Success, ui::ToastStyle::Filled, "Booked", QString("Ann"), 60000, 1});
    QTRY_COMPARE(frame.toastLayer()->visibleToastCount(), 1);
    QWidget* card = frame.toastLayer()->findChild<QWidget*>("toast");
    QVERIFY(card);
    // Inside the card's left padding, clear of the rounded corners and the icon.
    const QPoint inside = card->mapTo(&frame, QPoint(6, card->height() / 2));
    QTRY_COMPARE_WITH_TIMEOUT(frame.grab().toImage().pixelColor(inside), expected, 10000);
    ui::Theme::instance().setCurrent(ui::ThemeData());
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
