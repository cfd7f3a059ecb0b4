/*
 * Drives ModalDialog inside a fresh AppFrame for each test, whose home page holds a line edit to
 * stand for what lies beneath. Dialogs are opened either directly with ModalDialog::open or
 * through awaitAnswer, which waits on showDialog in a coroutine. The tests check the dialog's
 * geometry, how tapping outside and Esc dismiss it, and that the content's answer or a dismissal
 * reaches the waiter. They also check that keys do not reach the page beneath, and how the dialog
 * stacks with navigator pages and toasts.
 */
#include <memory>
#include <optional>

#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <QtTest>

#include "event_barriers.h"
#include "ui/app_frame.h"
#include "ui/modal_dialog.h"
#include "ui/navigator.h"
#include "ui/toast.h"
#include "ui/toast_layer.h"

namespace {

// The fixed size keeps geometry comparisons exact; the OK button finds its dialog through
// ModalDialog::of, so it only works once the content is shown in one.
QWidget* makeContent(QSize size = {300, 200}) {
  auto* content = new QWidget();
  content->setFixedSize(size);
  auto* layout = new QVBoxLayout(content);
  auto* button = new QPushButton("OK", content);
  button->setObjectName("ok");
  layout->addWidget(button);
  // Using content as the context ends the connection when the content is deleted.
  QObject::connect(button, &QPushButton::clicked, content,
                   [content] { ui::ModalDialog::of(content)->closeWith(QString("yes")); });
  return content;
}

using Answer = std::shared_ptr<std::optional<QVariant>>;

// The waiter holds the answer's slot itself: a dialog left open outlives the
// test function, and closing it at clean-up resumes the waiter then.
Answer awaitAnswer(QWidget* place, QWidget* content, ui::DialogOptions options) {
  // An empty optional means the waiter has not resumed; a held invalid QVariant means it was
  // dismissed rather than answered.
  auto answer = std::make_shared<std::optional<QVariant>>();
  // The coroutine lambda captures nothing and takes its inputs as parameters, because parameters
  // are copied into the coroutine frame while captures would die with this temporary closure.
  [](QWidget* place, QWidget* content, ui::DialogOptions options, Answer out) -> QCoro::Task<> {
    *out = co_await ui::showDialog(place, content, options);
  }(place, content, options, answer);
  return answer;
}

}  // namespace

class TestModalDialog : public QObject {
  Q_OBJECT
 private slots:
  // Runs before every test function; the frame must be exposed so that clicks and geometry are
  // real.
  void init() {
    frame_ = std::make_unique<ui::AppFrame>();
    frame_->resize(1000, 700);
    frame_->show();
    QVERIFY(QTest::qWaitForWindowExposed(frame_.get()));
    home_ = new QWidget();
    auto* layout = new QVBoxLayout(home_);
    beneath_ = new QLineEdit(home_);
    layout->addWidget(beneath_);
    frame_->setHome(home_);
  }
  // Destroying the frame after each test also removes any dialog still open.
  void cleanup() { frame_.reset(); }

  void contentIsCentredOnTheBarrier() {
    auto* dialog = ui::ModalDialog::open(home_, makeContent({300, 200}), {});
    QVERIFY(dialog);
    QCOMPARE(dialog->geometry(), frame_->rect());
    // The area is the 1000x700 frame inset by 40 and 24 on each side, giving 920x652; the 300x200
    // content must be centred within it.
    QCOMPARE(dialog->contentGeometry().center(), QRect(40, 24, 920, 652).center());
    QCOMPARE(dialog->contentGeometry().size(), QSize(300, 200));
  }

  void barrierTapAndEsc_data() {
    QTest::addColumn<bool>("barrierDismissible");
    QTest::addColumn<bool>("escapeDismissible");
    QTest::addColumn<bool>("useEsc");
    QTest::addColumn<bool>("closes");
    // Taps obey barrierDismissible and Esc obeys escapeDismissible; the third row shows Esc still
    // closes when taps may not.
    QTest::newRow("tap outside, dismissible") << true << true << false << true;
    QTest::newRow("tap outside, not dismissible") << false << true << false << false;
    QTest::newRow("Esc, not barrier-dismissible") << false << true << true << true;
    QTest::newRow("Esc switched off") << true << false << true << false;
  }
  void barrierTapAndEsc() {
    QFETCH(bool, barrierDismissible);
    QFETCH(bool, escapeDismissible);
    QFETCH(bool, useEsc);
    QFETCH(bool, closes);
    ui::DialogOptions options;
    options.barrierDismissible = barrierDismissible;
    options.escapeDismissible = escapeDismissible;
    const Answer answer = awaitAnswer(home_, makeContent(), options);
    // awaitAnswer returns no dialog, so it is looked up as a child of the frame.
    auto* dialog = frame_->findChild<ui::ModalDialog*>();
    QVERIFY(dialog);
    // Closing may delete the dialog, so it is watched through a QPointer.
    QPointer<ui::ModalDialog> guard(dialog);
    if (useEsc) {
      QTest::keyClick(dialog, Qt::Key_Escape);
    } else {
      // The point (10,10) is inside the full-frame dialog but outside the centred content, so it
      // lands on the barrier.
      QTest::mouseClick(dialog, Qt::LeftButton, {}, QPoint(10, 10));
    }
    if (closes) {
      QTRY_VERIFY(answer->has_value());
      QVERIFY(!(*answer)->isValid());  // dismissed, not answered
      QTRY_VERIFY(guard.isNull());
    } else {
      // A close starts inside the event and resumes the waiter from a queued
      // call; a queued marker behind it has run once either would have.
      QVERIFY(guard && !guard->isClosed());
      QVERIFY(barrier::passPostedEvents(2));
      QVERIFY(!answer->has_value());
      QVERIFY(guard && guard->isVisible());
    }
  }

  void aTapInsideTheContentDoesNotClose() {
    auto* dialog = ui::ModalDialog::open(home_, makeContent(), {});
    // A point 5 pixels inside the content's corner, so the tap belongs to the content and not the
    // barrier.
    QTest::mouseClick(dialog, Qt::LeftButton, {}, dialog->contentGeometry().topLeft() + QPoint(5, 5));
    QVERIFY(!dialog->isClosed());
  }

  void theContentsAnswerReachesTheWaiter() {
    const Answer answer = awaitAnswer(home_, makeContent(), {});
    auto* ok = frame_->findChild<QPushButton*>("ok");
    QVERIFY(ok);
    QTest::mouseClick(ok, Qt::LeftButton);
    QTRY_VERIFY(answer->has_value());
    QCOMPARE((*answer)->toString(), QString("yes"));
  }

  void removingTheDialogWithItsWindowStillWakesTheWaiter() {
    const Answer answer = awaitAnswer(home_, makeContent(), {});
    // Tearing down the whole frame with the dialog open must still resume the waiter, with a
    // dismissal.
    frame_.reset();
    QTRY_VERIFY(answer->has_value());
    QVERIFY(!(*answer)->isValid());
  }

  void nothingBeneathTakesKeys() {
    beneath_->setFocus();
    auto* dialog = ui::ModalDialog::open(home_, makeContent(), {});
    // Even keys sent straight to the widget beneath must not change its text.
    QTest::keyClicks(beneath_, "abc");
    QCOMPARE(beneath_->text(), QString());
    QTRY_VERIFY(!beneath_->hasFocus());
    dialog->closeWith();
    QTRY_VERIFY(beneath_->hasFocus());  // focus returns where it was
    QTest::keyClicks(beneath_, "abc");
    QCOMPARE(beneath_->text(), QString("abc"));
  }

  void aPageOpenedFromTheDialogStandsAboveIt() {
    auto* dialog = ui::ModalDialog::open(home_, makeContent(), {});
    ui::Navigator* nav = frame_->navigator();
    auto* page = new QWidget();
    nav->push(page);
    QCOMPARE(nav->top(), page);
    // The pushed page hides the dialog; Esc on the page pops back to the dialog, and Esc there
    // closes it and leaves the navigator empty.
    QVERIFY(!dialog->isVisible());
    QTest::keyClick(page, Qt::Key_Escape);
    QCOMPARE(nav->top(), dialog);
    QVERIFY(dialog->isVisible());
    QTest::keyClick(dialog, Qt::Key_Escape);
    QCOMPARE(nav->depth(), 0);
  }

  void toastsStayAboveAnOpenDialog() {
    ui::Toasts::show({ui::ToastType::Info, ui::ToastStyle::Filled, "Booked", std::nullopt, 5000, 1});
    QTRY_COMPARE(frame_->toastLayer()->visibleToastCount(), 1);
    // The 900x650 content fills most of the 920x652 area and so covers the toast, making the hit
    // test below decide which one lies on top.
    auto* dialog = ui::ModalDialog::open(home_, makeContent({900, 650}), {});
    QCoreApplication::processEvents();
    const QList<QObject*> order = frame_->children();
    const auto index = [&](QObject* o) { return order.indexOf(o); };  // children are in stacking order
    QVERIFY(index(frame_->toastLayer()) > index(dialog));
    const QPoint toastCentre = frame_->toastLayer()->geometry().center();
    // Whatever widget is found at the toast's centre must belong to the toast layer and not to the
    // dialog.
    QCOMPARE(frame_->childAt(toastCentre)->window(), frame_.get());
    QVERIFY(frame_->toastLayer()->isAncestorOf(frame_->childAt(toastCentre)) ||
            frame_->childAt(toastCentre) == frame_->toastLayer());
  }

 private:
  std::unique_ptr<ui::AppFrame> frame_;
  // Raw pointers into the frame's home page, used only while frame_ is alive.
  QWidget* home_ = nullptr;
  QLineEdit* beneath_ = nullptr;
};

QTEST_MAIN(TestModalDialog)
#include "modal_dialog_test.moc"
