#include <QLineEdit>
#include <QVBoxLayout>
#include <QtTest>

#include "ui/app_frame.h"
#include "ui/navigator.h"

// Two kinds of home view, as the root would choose them.
class SignInView : public QWidget {
  Q_OBJECT
 public:
  explicit SignInView(QWidget* parent = nullptr) : QWidget(parent) {}
};
class MainView : public QWidget {
  Q_OBJECT
 public:
  explicit MainView(QWidget* parent = nullptr) : QWidget(parent) {
    auto* layout = new QVBoxLayout(this);
    edit = new QLineEdit(this);
    layout->addWidget(edit);
  }
  QLineEdit* edit;
};

template <class W>
int liveCount(const QWidget& frame) {
  return int(frame.findChildren<W*>(QString(), Qt::FindDirectChildrenOnly).size());
}

class TestNavigator : public QObject {
  Q_OBJECT
 private slots:
  void init() {
    frame_ = std::make_unique<ui::AppFrame>();
    frame_->resize(900, 600);
    frame_->show();
    QVERIFY(QTest::qWaitForWindowExposed(frame_.get()));
  }
  void cleanup() { frame_.reset(); }

  void pushedPageCoversTheHomeAndPopBringsItBackWithItsState() {
    auto* home = new MainView();
    frame_->setHome(home);
    home->edit->setText("typed");
    ui::Navigator* nav = frame_->navigator();
    auto* page = new QWidget();
    nav->push(page);
    QCOMPARE(nav->top(), page);
    QVERIFY(!home->isVisible());
    QCOMPARE(page->geometry(), frame_->rect());
    QVERIFY(nav->pop());
    QVERIFY(home->isVisible());
    QCOMPARE(home->edit->text(), QString("typed"));
    QVERIFY(!nav->pop());  // only the home is left
    QCOMPARE(nav->top(), home);
  }

  void backGesturesPopPushedPagesOnly_data() {
    QTest::addColumn<int>("gesture");
    QTest::newRow("Esc") << 0;
    QTest::newRow("Alt+Left") << 1;
    QTest::newRow("mouse back button") << 2;
  }
  void backGesturesPopPushedPagesOnly() {
    QFETCH(int, gesture);
    auto* home = new MainView();
    frame_->setHome(home);
    ui::Navigator* nav = frame_->navigator();
    auto* page = new MainView();
    nav->push(page);
    page->edit->setFocus();
    QPointer<QWidget> pageGuard(page);
    auto sendBack = [&](QWidget* target) {
      if (gesture == 0) QTest::keyClick(target, Qt::Key_Escape);
      if (gesture == 1) QTest::keyClick(target, Qt::Key_Left, Qt::AltModifier);
      if (gesture == 2) QTest::mouseClick(target, Qt::BackButton);
    };
    sendBack(page->edit);
    QCOMPARE(nav->depth(), 0);
    QTRY_VERIFY(pageGuard.isNull());
    // On the home view the gesture belongs to the home view: nothing is popped.
    home->edit->setText("kept");
    sendBack(home->edit);
    QCOMPARE(nav->top(), home);
    QVERIFY(home->isVisible());
  }

  // The root swaps the home view when the session changes; the screen that
  // started the change then asks to replace every screen with the same kind.
  void signingInNeverLeavesTwoMainViews() {
    frame_->setHome(new SignInView());
    ui::Navigator* nav = frame_->navigator();
    nav->push(new QWidget());  // e.g. a page opened from the sign-in screen
    auto* chosenByRoot = new MainView();
    frame_->setHome(chosenByRoot);
    QWidget* result = nav->replaceAll<MainView>();
    QCOMPARE(result, chosenByRoot);
    QCOMPARE(nav->depth(), 0);
    QTRY_COMPARE(liveCount<SignInView>(*frame_), 0);
    QCOMPARE(liveCount<MainView>(*frame_), 1);
    QVERIFY(chosenByRoot->isVisible());
  }

  void signingOutFromAPushedPageLeavesTheSignInViewAlone() {
    frame_->setHome(new MainView());
    ui::Navigator* nav = frame_->navigator();
    nav->push(new QWidget());
    nav->push(new QWidget());
    // No root reacted: the navigator makes the home view itself.
    QWidget* result = nav->replaceAll<SignInView>();
    QVERIFY(qobject_cast<SignInView*>(result));
    QCOMPARE(frame_->home(), result);
    QCOMPARE(nav->depth(), 0);
    QTRY_COMPARE(liveCount<MainView>(*frame_), 0);
    QCOMPARE(liveCount<SignInView>(*frame_), 1);
    // A second request (the root rebuilt meanwhile, or a double press) keeps it.
    QCOMPARE(nav->replaceAll<SignInView>(), result);
    QCOMPARE(liveCount<SignInView>(*frame_), 1);
  }

  void aRouteDeletedElsewhereLeavesTheStack() {
    frame_->setHome(new MainView());
    ui::Navigator* nav = frame_->navigator();
    auto* page = new QWidget();
    nav->push(page);
    delete page;
    QCOMPARE(nav->depth(), 0);
    QTRY_VERIFY(frame_->home()->isVisible());
  }

  void pushedPageStaysAboveANewHome() {
    frame_->setHome(new SignInView());
    ui::Navigator* nav = frame_->navigator();
    auto* page = new QWidget();
    nav->push(page);
    auto* newHome = new MainView();
    frame_->setHome(newHome);
    QCOMPARE(nav->top(), page);
    QVERIFY(!newHome->isVisible());
    QVERIFY(page->isVisible());
  }

 private:
  std::unique_ptr<ui::AppFrame> frame_;
};

QTEST_MAIN(TestNavigator)
#include "navigator_test.moc"
