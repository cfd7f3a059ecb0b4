/*
 * Checks how Responsive sorts widths into classes and swaps its child. classFor is tried on each
 * side of the 850 and 1200 bounds and at zero. In a shown window, each resize across a bound must
 * swap in the child from the matching factory, with isMobile, isTablet and isDesktop agreeing. A
 * resize within a class must keep the same child.
 */
#include <QLabel>
#include <QVBoxLayout>
#include <QtTest>

#include "widgets/responsive.h"

namespace {
// A label named by its own text, so the test can tell which factory built the current child.
QWidget* named(const char* name) {
  auto* w = new QLabel(name);
  w->setObjectName(name);
  return w;
}
}  // namespace

class TestResponsive : public QObject {
  Q_OBJECT
 private slots:
  void classByWidth_data() {
    QTest::addColumn<double>("width");
    QTest::addColumn<int>("expected");
    // Below 850 is mobile, from 850 to under 1200 tablet, and from 1200 up desktop.
    QTest::newRow("849.9 mobile") << 849.9 << int(Responsive::WidthClass::Mobile);
    QTest::newRow("850 tablet") << 850.0 << int(Responsive::WidthClass::Tablet);
    QTest::newRow("1199.9 tablet") << 1199.9 << int(Responsive::WidthClass::Tablet);
    QTest::newRow("1200 desktop") << 1200.0 << int(Responsive::WidthClass::Desktop);
    QTest::newRow("0 mobile") << 0.0 << int(Responsive::WidthClass::Mobile);
  }
  void classByWidth() {
    QFETCH(double, width);
    QFETCH(int, expected);
    QCOMPARE(int(Responsive::classFor(width)), expected);
  }

  void resizeAcrossAThresholdSwitchesTheChildAndTheTestsAgree() {
    QWidget window;
    auto* view = new Responsive([] { return named("mobile"); }, [] { return named("tablet"); },
                                [] { return named("desktop"); }, &window);
    auto* fill = new QVBoxLayout(&window);
    fill->addWidget(view);
    struct Step {
      int width;
      const char* child;
      bool mobile, tablet, desktop;
    };
    // The last step drops from desktop straight to mobile, skipping tablet.
    const Step steps[] = {{849, "mobile", true, false, false},
                          {850, "tablet", false, true, false},
                          {1199, "tablet", false, true, false},
                          {1200, "desktop", false, false, true},
                          {700, "mobile", true, false, false}};
    window.resize(steps[0].width, 600);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // A QPointer, so it turns null if the child it holds is deleted.
    QPointer<QWidget> previous;
    for (const Step& step : steps) {
      window.resize(step.width, 600);
      QTRY_COMPARE(view->child()->objectName(), QString(step.child));
      QCOMPARE(Responsive::isMobile(view), step.mobile);
      QCOMPARE(Responsive::isTablet(view), step.tablet);
      QCOMPARE(Responsive::isDesktop(view), step.desktop);
      previous = view->child();
    }
    // Staying within a class keeps the same child (its local state survives).
    // The view takes its new width from the window's resize, the same event
    // a rebuild would come from.
    window.resize(760, 600);
    const QMargins margins = fill->contentsMargins();
    // The view's width less the layout margins shows the resize has reached it before its child is
    // compared.
    QTRY_COMPARE(view->width(), 760 - margins.left() - margins.right());
    QCOMPARE(view->child(), previous.data());
  }
};

QTEST_MAIN(TestResponsive)
#include "responsive_test.moc"
