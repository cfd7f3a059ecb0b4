#include <QVBoxLayout>
#include <QtTest>

#include "ui/app_frame.h"
#include "ui/card.h"
#include "ui/modal_dialog.h"
#include "ui/navigator.h"
#include "ui/snack_bar.h"
#include "ui/text_label.h"

class TestSnackBar : public QObject {
  Q_OBJECT
 private slots:
  void init() {
    frame_ = std::make_unique<ui::AppFrame>();
    frame_->resize(800, 600);
    frame_->show();
    QVERIFY(QTest::qWaitForWindowExposed(frame_.get()));
    frame_->setHome(new QWidget());
  }
  void cleanup() { frame_.reset(); }

  void outlivesThePageThatRaisedIt() {
    ui::Navigator* nav = frame_->navigator();
    auto* page = new QWidget();
    nav->push(page);
    QPointer<QWidget> pageGuard(page);
    ui::showSnackBar(page, ui::SnackBarOptions{"Registration successful. Please login.", {}, {}, {}, 300});
    nav->pop();
    QTRY_VERIFY(pageGuard.isNull());
    ui::SnackBarHost* host = frame_->snackBars();
    QCOMPARE(host->currentMessage(), QString("Registration successful. Please login."));
    QVERIFY(host->isVisible());
    // At the bottom edge, across the window, above the home view.
    QCOMPARE(host->geometry().bottom(), frame_->rect().bottom());
    QCOMPARE(host->width(), frame_->width());
    QTRY_COMPARE(host->currentMessage(), QString());
  }

  void outlivesADialogAndStaysAboveTheBarrier() {
    auto* content = new QWidget();
    content->setFixedSize(300, 200);
    auto* dialog = ui::ModalDialog::open(frame_->home(), content, {});
    ui::SnackBarHost* host = ui::SnackBarHost::of(content);
    dialog->closeWith(true);
    ui::SnackBarOptions options{"Settings updated successfully!"};
    options.background = QColor(0xFF4CAF50);
    host->showSnackBar(options);
    auto* open = ui::ModalDialog::open(frame_->home(), new QWidget(), {});
    const QList<QObject*> order = frame_->children();
    QVERIFY(order.indexOf(host) > order.indexOf(open));
    // Grabbed until the fades have ended: the bar's own colour, not the barrier's.
    const QPoint corner = host->geometry().topLeft() + QPoint(2, 2);
    QTRY_COMPARE_WITH_TIMEOUT(frame_->grab().toImage().pixelColor(corner), QColor(0xFF4CAF50), 10000);
  }

  // A newer one replaces the one showing, long before that one's time is up;
  // of several raised meanwhile only the newest follows.
  void aNewerOneReplacesTheShownOne_data() {
    QTest::addColumn<bool>("settled");  // the first had finished fading in
    QTest::newRow("shown") << true;
    QTest::newRow("still fading in") << false;
  }
  void aNewerOneReplacesTheShownOne() {
    QFETCH(bool, settled);
    ui::SnackBarHost* host = frame_->snackBars();
    host->showSnackBar({"Operation failed. Please try again.", {}, {}, {}, 60000});
    auto* first = host->findChild<ui::Card*>("snackBar");
    QVERIFY(first);
    if (settled) QTRY_VERIFY(!first->graphicsEffect());
    host->showSnackBar({"Please select or enter a patient name", {}, {}, {}, 60000});
    host->showSnackBar({"Treatment added successfully", QColor(0xFF4CAF50), {}, {}, 2000});
    QCOMPARE(host->pendingCount(), 1);
    QTRY_COMPARE(host->currentMessage(), QString("Treatment added successfully"));
    QCOMPARE(host->pendingCount(), 0);
    QCOMPARE(host->findChildren<ui::Card*>("snackBar").size(), 1);
    // On screen, not in a host still fitted to no bar: the newest's own colour
    // at the window's bottom, once its fade-in has ended.
    auto* shown = host->findChild<ui::Card*>("snackBar");
    QVERIFY(shown->isVisible());
    QVERIFY(host->height() >= shown->minimumHeight());
    QCOMPARE(host->geometry().bottom(), frame_->rect().bottom());
    const QPoint corner = host->geometry().topLeft() + QPoint(2, 2);
    QTRY_COMPARE_WITH_TIMEOUT(frame_->grab().toImage().pixelColor(corner), QColor(0xFF4CAF50), 10000);
    QTRY_COMPARE(host->currentMessage(), QString());
    QVERIFY(!host->isVisible());
  }

  void theMessageIsPlainText() {
    ui::showSnackBar(frame_->home(), QString("<b>Dr. O'Neil</b> removed"));
    auto* text = frame_->snackBars()->findChild<ui::TextLabel*>("snackBarText");
    QVERIFY(text);
    QCOMPARE(text->textFormat(), Qt::PlainText);
    QCOMPARE(text->text(), QString("<b>Dr. O'Neil</b> removed"));
  }

 private:
  std::unique_ptr<ui::AppFrame> frame_;
};

QTEST_MAIN(TestSnackBar)
#include "snack_bar_test.moc"
