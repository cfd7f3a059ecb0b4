// The two chart painters offscreen: where the line is drawn and with which
// labels, the tween and its pause while hidden, the ring's sections, the
// hovered section and degenerate data (one month, weights summing to zero or
// less, negative weights).
#include <memory>
#include <vector>

#include <QImage>
#include <QtTest>

#include "auth_test_support.h"
#include "screens/reports/widgets/revenue_line_plot.h"
#include "screens/reports/widgets/service_pie_ring.h"
#include "ui/theme.h"

namespace {

using Values = std::vector<double>;

// Renders the widget and its children into an offscreen image that starts fully transparent, so
// any pixel the widget leaves unpainted keeps alpha 0 and can be told apart from painted ones
// without reading the screen.
QImage paintOf(QWidget& w) {
  QImage image(w.size(), QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  w.render(&image, {}, {}, QWidget::DrawChildren);
  return image;
}

// Each RGB channel of a must lie within the tolerance of b, and a must be mostly opaque (alpha
// above 150); antialiased pixels near a line still match, but a transparent or faint pixel never
// does, whatever its channels.
bool near(QColor a, QColor b, int tolerance = 40) {
  return qAbs(a.red() - b.red()) <= tolerance && qAbs(a.green() - b.green()) <= tolerance &&
         qAbs(a.blue() - b.blue()) <= tolerance && a.alpha() > 150;
}

// One section per weight, with four fixed colours cycling by index (the fifth weight takes the
// first colour again) and the third field left default; hoveredSectionGrows relies on section 0
// getting the first colour.
std::vector<ServicePieRing::Section> sections(const Values& weights) {
  static const QList<QColor> colors{QColor(0xFF1E88E5), QColor(0xFF43A047), QColor(0xFFFB8C00), QColor(0xFF8E24AA)};
  std::vector<ServicePieRing::Section> out;
  for (size_t i = 0; i < weights.size(); ++i) out.push_back({weights[i], colors[int(i % 4)], {}});
  return out;
}

// Delivers a synthetic move with no button held straight to the widget, passing both the local
// point and its global mapping as the event needs.
void move(QWidget& w, QPointF at) {
  QMouseEvent event(QEvent::MouseMove, at, w.mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
  QCoreApplication::sendEvent(&w, &event);
}

}  // namespace

// Lets the QTest data columns carry the vector alias.
Q_DECLARE_METATYPE(Values)

class ReportChartsTest : public QObject {
  Q_OBJECT

 private slots:
  // Fonts and the light theme are set once before every case, so the text metrics and the primary
  // colour compared with pixels stay the same across rows.
  void initTestCase() {
    registerAppFonts();
    ui::Theme::instance().setCurrent(AppTheme::lightTheme());
  }

  void lineSitsOnItsValues_data() {
    QTest::addColumn<Values>("values");
    QTest::addColumn<QStringList>("months");
    QTest::addColumn<QStringList>("bottom");
    const QStringList twelve{"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    // With twelve months only the even indices keep their label, so Jan, Mar and so on appear and
    // the rest are blank.
    QTest::newRow("twelve months, every other labelled")
        << Values{10000, 20000, 30000, 40000, 50000, 60000, 70000, 80000, 90000, 100000, 50000, 0} << twelve
        << QStringList{"Jan", "", "Mar", "", "May", "", "Jul", "", "Sep", "", "Nov", ""};
    QTest::newRow("three months") << Values{0, 50000, 25000} << QStringList{"a", "b", "c"} << QStringList{"a", "", "c"};
    // 150000 is past the fixed 100000 top, so its point lies above the plot area and only its
    // position is checked, not its pixel.
    QTest::newRow("past the top of the range")
        << Values{150000, 40000} << QStringList{"a", "b"} << QStringList{"a", ""};
    // A lone month stands in the middle of a range around it.
    QTest::newRow("one month") << Values{60000} << QStringList{"Jan"} << QStringList{"", "Jan", ""};
  }
  // The plot is shown before the points are set, because a hidden plot holds its tween; the case
  // then waits up to five seconds for the tween to end before reading values and pixels.
  void lineSitsOnItsValues() {
    QFETCH(Values, values);
    QFETCH(QStringList, months);
    QFETCH(QStringList, bottom);
    RevenueLinePlot plot;
    plot.resize(600, RevenueLinePlot::kHeight);
    plot.show();
    plot.setPoints(months, values);
    QTRY_VERIFY_WITH_TIMEOUT(!plot.isTweening(), 5000);
    QCOMPARE(plot.shownValues(), values);
    QCOMPARE(plot.bottomLabels(), bottom);
    // The y range stays 0 .. 100000 whatever the values.
    QCOMPARE(RevenueLinePlot::leftLabels(), (QStringList{"0k", "20k", "40k", "60k", "80k", "100k"}));

    const QRectF area = plot.plotRect();
    const QImage image = paintOf(plot);
    const QColor primary = ui::Theme::current().colorScheme.primary;
    for (int i = 0; i < int(values.size()); ++i) {
      const QPointF at = plot.pointAt(i);
      QVERIFY(std::isfinite(at.x()) && std::isfinite(at.y()));
      // Worked number: 60000 on an area of height h sits at bottom − 0.6h; 150000 sits at bottom −
      // 1.5h, above the area's top.
      const double expectedY = area.bottom() - values[size_t(i)] / 100000.0 * area.height();
      QCOMPARE(at.y(), expectedY);
      if (values[size_t(i)] > 100000) continue;  // cut at the top of the plot
      QVERIFY2(near(image.pixelColor(at.toPoint()), primary),
               qPrintable(QString("point %1: %2").arg(i).arg(image.pixelColor(at.toPoint()).name(QColor::HexArgb))));
    }
    // A lone point also sits at the horizontal centre of the plot area.
    if (values.size() == 1) QCOMPARE(plot.pointAt(0).x(), area.center().x());
  }

  // A pointer 12 px right of and 40 px below point 1 still snaps to index 1, and 22500.75 shows as
  // "PKR 22500" with the fraction dropped; a pointer 50 px past the right edge hovers nothing and
  // leaves the tooltip empty.
  void tooltipSnapsToTheNearestPoint() {
    RevenueLinePlot plot;
    plot.resize(600, RevenueLinePlot::kHeight);
    plot.show();
    plot.setPoints({"a", "b", "c"}, {18000, 22500.75, 41000});
    QTRY_VERIFY_WITH_TIMEOUT(!plot.isTweening(), 5000);
    plot.hoverAt(plot.pointAt(1) + QPointF(12, 40));
    QCOMPARE(plot.hoveredIndex(), 1);
    QCOMPARE(plot.tooltipText(), u"PKR 22500"_qs);
    plot.hoverAt(QPointF(plot.width() + 50, 10));
    QCOMPARE(plot.hoveredIndex(), -1);
    QCOMPARE(plot.tooltipText(), QString());
  }

  // Never shown and without points: no bottom labels, pointAt on a missing index gives a default
  // point, and painting must still finish.
  void emptyPlotPaintsAxesOnly() {
    RevenueLinePlot plot;
    plot.resize(400, RevenueLinePlot::kHeight);
    plot.setPoints({}, {});
    QVERIFY(plot.bottomLabels().isEmpty());
    QCOMPARE(plot.pointAt(0), QPointF());
    paintOf(plot);  // no division by an empty range
  }

  // The reveal rises from the zero line; hidden, the tween stands still.
  void tweenWaitsWhileHidden() {
    // The plot stays hidden, so the second setPoints starts a tween that is pending but not
    // running, and the shown values remain at the zeros of the first call.
    RevenueLinePlot plot;
    plot.resize(600, RevenueLinePlot::kHeight);
    plot.setPoints({"a", "b"}, {0, 0});
    plot.setPoints({"a", "b"}, {50000, 80000});
    QVERIFY(plot.isTweening() && !plot.isTweenRunning());
    QCOMPARE(plot.shownValues(), (Values{0, 0}));
    plot.show();
    // Catching a value strictly between 0 and 80000 proves the rise is gradual rather than a jump
    // to the end.
    QTRY_VERIFY_WITH_TIMEOUT(plot.shownValues()[1] > 0 && plot.shownValues()[1] < 80000, 5000);
    QTRY_VERIFY_WITH_TIMEOUT(!plot.isTweening(), 5000);
    QCOMPARE(plot.shownValues(), (Values{50000, 80000}));

    // A new ring starts from zero weights, so its first sections also tween from nothing and wait
    // until the ring is shown.
    ServicePieRing ring;
    ring.resize(300, ServicePieRing::kHeight);
    ring.setSections(sections({10, 10}));
    QVERIFY(ring.isTweening() && !ring.isTweenRunning());
    QCOMPARE(ring.shownWeights(), (Values{0, 0}));
    ring.show();
    QTRY_VERIFY_WITH_TIMEOUT(!ring.isTweening(), 5000);
    QCOMPARE(ring.shownWeights(), (Values{10, 10}));
    // Hidden again mid-tween: it stops where it was until shown.
    ring.setSections(sections({30, 10}));
    // Hiding only after weight 0 has left 10 makes the freeze happen mid-tween, which frozen[0] <
    // 30 then confirms.
    QTRY_VERIFY_WITH_TIMEOUT(ring.shownWeights()[0] > 10, 5000);
    ring.hide();
    QVERIFY(ring.isTweening() && !ring.isTweenRunning());
    const Values frozen = ring.shownWeights();
    QVERIFY(frozen[0] < 30);
    ring.show();
    QTRY_VERIFY_WITH_TIMEOUT(!ring.isTweening(), 5000);
    QCOMPARE(ring.shownWeights(), (Values{30, 10}));
  }

  // Negative weights are shown as 0, and a ring whose weights are all zero, all negative or absent
  // counts as empty.
  void ringSectionsFollowTheirWeights_data() {
    QTest::addColumn<Values>("weights");
    QTest::addColumn<Values>("shown");
    QTest::addColumn<bool>("empty");
    QTest::newRow("four services") << Values{40, 25, 20.5, 14.5} << Values{40, 25, 20.5, 14.5} << false;
    QTest::newRow("equal slices") << Values{10, 10, 10} << Values{10, 10, 10} << false;
    QTest::newRow("a negative weight counts as none") << Values{30, -20, 10} << Values{30, 0, 10} << false;
    QTest::newRow("weights summing to zero") << Values{0, 0} << Values{0, 0} << true;
    QTest::newRow("only negative weights") << Values{-5, -1} << Values{0, 0} << true;
    QTest::newRow("no services") << Values{} << Values{} << true;
  }
  // The ring is shown before its sections are set so the tween runs and can finish within the
  // five-second wait.
  void ringSectionsFollowTheirWeights() {
    QFETCH(Values, weights);
    QFETCH(Values, shown);
    QFETCH(bool, empty);
    ServicePieRing ring;
    ring.resize(300, ServicePieRing::kHeight);
    ring.show();
    ring.setSections(sections(weights));
    QTRY_VERIFY_WITH_TIMEOUT(!ring.isTweening(), 5000);
    QCOMPARE(ring.shownWeights(), shown);
    QCOMPARE(ring.isEmptyRing(), empty);
    const QImage image = paintOf(ring);
    const QPointF centre = QRectF(ring.rect()).center();
    // The centre stays empty.
    QCOMPARE(image.pixelColor(centre.toPoint()).alpha(), 0);
    if (empty) {
      // A faint ring, and nothing under the pointer.
      QVERIFY(image.pixelColor((centre + QPointF(75, 0)).toPoint()).alpha() > 0);
      // On an empty ring a point 75 px right of the centre lies on the faint ring yet hits no
      // section.
      QCOMPARE(ring.sectionAt(centre + QPointF(75, 0)), -1);
      return;
    }
    for (int i = 0; i < int(shown.size()); ++i) {
      // Sections shown with weight 0 have no arc, so in the negative-weight row only sections 0
      // and 2 are probed.
      if (shown[size_t(i)] <= 0) continue;
      const QPointF mid = ring.sectionMiddle(i);
      QCOMPARE(ring.sectionAt(mid), i);
      // The expected colour comes from the same helper, so index i is compared with colour i
      // modulo 4.
      QVERIFY(near(image.pixelColor(mid.toPoint()), sections(weights)[size_t(i)].color));
    }
  }

  // Hovering enlarges the section from 30 to 40; leaving returns it to 30.
  void hoveredSectionGrows() {
    ServicePieRing ring;
    ring.resize(300, ServicePieRing::kHeight);
    ring.show();
    // Waits until the window is exposed before any pointer events are sent to it.
    QVERIFY(QTest::qWaitForWindowExposed(&ring));
    ring.setSections(sections({50, 50}));
    QTRY_VERIFY_WITH_TIMEOUT(!ring.isTweening(), 5000);
    const QPointF centre = QRectF(ring.rect()).center();
    // Right half: section 0 runs clockwise from three o'clock to nine.
    const QPointF inBand = centre + QPointF(0, 60 + 35);  // past 30, within 40
    // Both probe points lie straight below the centre, in section 0, and differ only in their
    // distance from it.
    const QPointF inRing = centre + QPointF(0, 60 + 15);
    // At rest the outer band belongs to no section and has no paint.
    QCOMPARE(ring.sectionAt(inBand), -1);
    QCOMPARE(ring.sectionAt(inRing), 0);
    QCOMPARE(paintOf(ring).pixelColor(inBand.toPoint()).alpha(), 0);

    // Hovering section 0 gives it the touched radius while section 1 keeps the normal one, so the
    // outer band now shows section 0's colour.
    move(ring, inRing);
    QCOMPARE(ring.touchedIndex(), 0);
    QCOMPARE(ring.radiusOf(0), ServicePieRing::kTouchedRadius);
    QCOMPARE(ring.radiusOf(1), ServicePieRing::kRadius);
    QVERIFY(near(paintOf(ring).pixelColor(inBand.toPoint()), QColor(0xFF1E88E5)));
    move(ring, centre);  // over the empty centre: no section
    QCOMPARE(ring.touchedIndex(), -1);
    QCOMPARE(paintOf(ring).pixelColor(inBand.toPoint()).alpha(), 0);
    move(ring, inRing);
    QCOMPARE(ring.touchedIndex(), 0);
    // A leave event clears the touched section just as moving onto the empty centre does.
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(&ring, &leave);
    QCOMPARE(ring.touchedIndex(), -1);
  }
};

// QTEST_MAIN builds a full QApplication, which the rendered widgets need.
QTEST_MAIN(ReportChartsTest)
#include "report_charts_test.moc"
