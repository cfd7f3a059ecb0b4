// The reports page against the fake backend in a real window: its layout at
// the width-class edges, the charts' reveal and their rest while the page is
// covered or the window minimised, and the export from the button (one file
// per press, the snack bar, a failed write, the page gone mid-way, the busy
// button's label still readable).
// The link launcher is a test handler on the engine's channel.
#include <memory>

#include <QDir>
#include <QPointer>
#include <QTemporaryDir>
#include <QtTest>

#include "auth_test_support.h"
#include "core/constants/api_constants_testing.h"
#include "core/providers/report_provider.h"
#include "engine_app.h"
#include "engine_embedding.h"
#include "fake_backend.h"
#include "screens/reports/reports_page.h"
#include "screens/reports/services/report_export_service.h"
#include "screens/reports/widgets/report_export_button.h"
#include "screens/reports/widgets/report_stat_card.h"
#include "screens/reports/widgets/revenue_line_plot.h"
#include "screens/reports/widgets/revenue_trend_chart.h"
#include "screens/reports/widgets/service_pie_ring.h"
#include "screens/reports/widgets/treatment_pie_chart.h"
#include "state/state_container.h"
#include "stretched_animations.h"
#include "ui/chip.h"
#include "ui/elided_label.h"
#include "ui/ink_well.h"
#include "ui/navigator.h"
#include "ui/snack_bar.h"
#include "wcag_contrast.h"
#include "widgets/animated_fade_in.h"
#include "widgets/standard_page_header.h"

namespace {

struct Launcher {
  QStringList urls;
};

void handleLaunch(const char*, const char* arguments, EngineMethodResultRef result, void* data) {
  const auto json = nlohmann::ordered_json::parse(arguments);
  static_cast<Launcher*>(data)->urls << QString::fromStdString(json.value("url", std::string()));
  EngineMethodResultSuccess(result, "false");  // nothing to open it with
}

QRect inPage(const QWidget* w, const QWidget* page) { return QRect(w->mapTo(page, QPoint(0, 0)), w->size()); }
// A card's painted panel, inside the room kept for its shadow.
QRect panelOf(const QWidget* w, const QWidget* page) { return inPage(w, page).marginsRemoved(w->contentsMargins()); }

class ReportsPageTest : public QObject {
  Q_OBJECT

  FakeBackend backend_;
  EngineRef engine_ = nullptr;
  Launcher launcher_;
  std::unique_ptr<QTemporaryDir> temp_;
  std::unique_ptr<state::Container> container_;
  std::unique_ptr<ui::AppFrame> frame_;
  QPointer<ReportsPage> page_;

  void openPage(int width) {
    frame_ = makeFrame(width, 900);
    page_ = new ReportsPage();
    frame_->setHome(page_);
    QTRY_VERIFY(page_->isVisible());
    QTRY_COMPARE_WITH_TIMEOUT(page_->statCards().size(), size_t(4), 10000);
  }
  QStringList reports() const { return QDir(temp_->path()).entryList({"Calvenna_Report_*.csv"}, QDir::Files); }
  void pressExport() {
    ui::InkWell* button = page_->exportButton()->button();
    QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
  }
  QString snack() const { return frame_->snackBars()->currentMessage(); }

 private slots:
  void initTestCase() {
    registerAppFonts();
    QVERIFY(backend_.start());
    EngineProject project{};
    engine_ = EngineCreate(&project);
    QVERIFY(engine_);
    EngineRegistrarSetMethodCallHandler(EngineGetPluginRegistrar(engine_, "test_url_launcher"),
                                        engine::channels::kUrlLauncher, &handleLaunch, &launcher_);
  }
  void cleanupTestCase() { EngineDestroy(engine_); }
  void init() {
    backend_.reset();
    launcher_ = {};
    // The folder of the previous case is gone: make the next one in the system's own.
    temp_.reset();
    qunsetenv("TMPDIR");
    temp_ = std::make_unique<QTemporaryDir>();
    qputenv("TMPDIR", temp_->path().toLocal8Bit());
    setServerUrlForTesting(backend_.serverUrl());
    container_ = std::make_unique<state::Container>();
    state::Container::setCurrent(container_.get());
  }
  void cleanup() {
    frame_.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    state::Container::setCurrent(nullptr);
    container_.reset();
    setServerUrlForTesting({});
  }

  void layoutFollowsTheWidth_data() {
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("perRow");
    QTest::addColumn<int>("margin");
    QTest::newRow("849") << 849 << 1 << 20;
    QTest::newRow("850") << 850 << 2 << 40;
    QTest::newRow("1199") << 1199 << 2 << 40;
    QTest::newRow("1200") << 1200 << 4 << 40;
    QTest::newRow("1352") << 1352 << 4 << 40;
  }
  void layoutFollowsTheWidth() {
    QFETCH(int, width);
    QFETCH(int, perRow);
    QFETCH(int, margin);
    openPage(width);
    const auto& cards = page_->statCards();
    QWidget* stats = cards.front()->parentWidget()->parentWidget();  // past the shadows' room
    auto* fade = qobject_cast<AnimatedFadeIn*>(stats->parentWidget());
    QVERIFY(fade);
    QTRY_COMPARE_WITH_TIMEOUT(fade->progress(), 1.0, 5000);
    const int available = stats->width();
    QCOMPARE(inPage(stats, page_).left(), margin);

    // Rows of `perRow` cards, 24 apart both ways, of width (A - 24 (n - 1)) / n.
    const int expected = (available - 24 * (perRow - 1)) / perRow;
    QTRY_VERIFY(qAbs(panelOf(cards[0], page_).width() - expected) <= 1);
    QCOMPARE(panelOf(cards[0], page_).left(), margin);
    // The counts may still run on a loaded machine, and a card's height follows
    // its value's lines: the rows are checked once the layout has settled.
    for (int i = 0; i < int(cards.size()); ++i) {
      const auto panel = [&](int index) { return panelOf(cards[size_t(index)], page_); };
      QTRY_COMPARE(panel(i).top(), panel(i - i % perRow).top());
      if (i % perRow > 0) QTRY_VERIFY(qAbs(panel(i).left() - (panel(i - 1).right() + 1 + 24)) <= 1);
      if (i >= perRow) QTRY_COMPARE(panel(i).top(), panel(i - perRow).bottom() + 1 + 24);
    }
    if (width == 1352) QCOMPARE(panelOf(cards[0], page_).width(), 300);

    // The export button ends the header row from 850 on, and stands under it below.
    const QRect button = panelOf(page_->exportButton(), page_);
    auto* heading = page_->findChild<StandardPageHeader*>();
    QVERIFY(heading);
    const QRect header = inPage(heading, page_);
    if (perRow == 1) {
      QCOMPARE(button.top(), header.bottom() + 1 + 20);
      QCOMPARE(button.left(), margin);
    } else {
      QVERIFY(button.top() < header.bottom());
      QVERIFY(qAbs(button.right() - (stats->mapTo(page_, QPoint(available, 0)).x())) <= 1);
    }

    // The charts: two thirds and one third side by side at desktop width, stacked below it.
    const QRect revenue = panelOf(page_->revenueChart(), page_);
    const QRect pie = panelOf(page_->pieChart(), page_);
    QCOMPARE(revenue.left(), margin);
    if (perRow == 4) {
      QCOMPARE(revenue.top(), pie.top());
      QVERIFY(qAbs(pie.left() - (revenue.right() + 1 + 20)) <= 1);
      QVERIFY(qAbs(revenue.width() + 20 + pie.width() - available) <= 1);
      QVERIFY(qAbs(revenue.width() - 2 * pie.width()) <= 20);
    } else {
      QCOMPARE(pie.top(), revenue.bottom() + 1 + 20);
      QCOMPARE(pie.width(), revenue.width());
    }
  }

  void cardsShowTheSummaries() {
    openPage(1400);
    const auto& cards = page_->statCards();
    QCOMPARE(cards[0]->valueText(), u"PKR 30,000"_qs);
    QCOMPARE(cards[2]->trendText(), u"-5%"_qs);
    QCOMPARE(ReportStatCard::iconName(ReportIcon::insights), u"insights_rounded"_qs);
  }

  // A value is never cut: it shrinks to stand beside the trend chip, down to
  // a floor, and past that the chip moves under it and the value takes the
  // card's width. A card with a short value keeps the full size.
  void valueFitsItsCard_data() {
    QTest::addColumn<int>("width");
    QTest::addColumn<QString>("value");
    QTest::addColumn<int>("beside");  // 1 beside, 0 under, -1 either
    QTest::newRow("short value, wide card") << 600 << u"48"_qs << 1;
    // A panel of 248 with the shadow's room either side.
    QTest::newRow("headline in a 1400 row") << 248 + 16 << u"PKR 245,000"_qs << -1;
    QTest::newRow("long value, narrow card") << 200 << u"PKR 12,345,678"_qs << 0;
    QTest::newRow("long value, phone width") << 320 << u"PKR 12,345,678.50"_qs << -1;
  }
  void valueFitsItsCard() {
    QFETCH(int, width);
    QFETCH(QString, value);
    QFETCH(int, beside);
    auto window = makeFrame(width, 400);
    auto* card = new ReportStatCard(
        ReportSummary({"Total Revenue", value, "+12.5%", true, ReportIcon::paymentsOutlined, 0xFF10B981}));
    window->setHome(card);
    QTRY_VERIFY(card->isVisible());
    auto* shown = card->findChild<ui::ElidedLabel*>("statValue");
    auto* chip = card->findChild<QWidget*>("statTrend");
    QVERIFY(shown && chip);
    QCOMPARE(shown->text(), value);
    QTRY_VERIFY2(!shown->isElided(), qPrintable(shown->shownLines().join(' ')));
    QVERIFY(card->valueSize() >= ReportStatCard::kValueFloor && card->valueSize() <= ReportStatCard::kValueSize);
    if (beside >= 0) QCOMPARE(card->trendBeside(), beside == 1);
    if (beside == 1) QCOMPARE(card->valueSize(), ReportStatCard::kValueSize);
    const QRect v(shown->mapTo(card, QPoint(0, 0)), shown->size());
    const QRect t(chip->mapTo(card, QPoint(0, 0)), chip->size());
    QVERIFY(!v.intersects(t));
    QVERIFY(t.right() < card->width());
    if (card->trendBeside()) {
      QVERIFY(t.left() > v.right());
      QVERIFY(qAbs(t.center().y() - v.center().y()) <= 1);
    } else {
      QVERIFY(t.top() > v.bottom());
      QCOMPARE(t.left(), v.left());
    }
  }

  // A tween that has to run while the charts cannot be seen (a page over
  // them, or the window minimised) stands still and finishes once they are
  // seen again. Xvfb has no window manager to minimise a window, so the test
  // asks Qt directly: setWindowState sends the WindowStateChange that hides
  // the window's widgets (to Qt they stay visible) and the restore shows them.
  void chartsRestWhileAway_data() {
    QTest::addColumn<bool>("minimised");
    QTest::addColumn<bool>("tweeningBefore");
    QTest::newRow("page covered, new report meanwhile") << false << false;
    QTest::newRow("window minimised, new report meanwhile") << true << false;
    QTest::newRow("window minimised mid-tween") << true << true;
  }
  void chartsRestWhileAway() {
    QFETCH(bool, minimised);
    QFETCH(bool, tweeningBefore);
    openPage(1400);
    RevenueLinePlot* line = page_->revenueChart()->plot();
    ServicePieRing* ring = page_->pieChart()->ring();
    QTRY_VERIFY_WITH_TIMEOUT(page_->revenueChart()->isRevealed() && page_->pieChart()->isRevealed(), 5000);
    QTRY_VERIFY_WITH_TIMEOUT(!line->isTweening() && !ring->isTweening(), 5000);
    const std::vector<double> before = line->shownValues();

    const auto goAway = [&] {
      if (minimised) {
        frame_->setWindowState(frame_->windowState() | Qt::WindowMinimized);
        QVERIFY(frame_->windowState() & Qt::WindowMinimized);
      } else {
        auto* cover = new QWidget();
        cover->setAutoFillBackground(true);
        frame_->navigator()->push(cover);
        QTRY_VERIFY(!line->isVisible() && !ring->isVisible());
      }
    };
    const auto nextReport = [&] {
      using json = nlohmann::ordered_json;
      json trends = json::array(), distribution = json::array();
      for (int i = 0; i < 6; ++i) trends.push_back({{"month", "M" + std::to_string(i)}, {"revenue", 90000}});
      for (const int value : {10, 20, 30, 40}) {
        distribution.push_back({{"name", "S" + std::to_string(value)}, {"value", value}, {"color", "#1E88E5"}});
      }
      backend_.script("GET", "/api/reports/summary", 200,
                      json{{"stats", json::array()}, {"trends", trends}, {"distribution", distribution}});
      state::read(reportProvider).fetchReports();
      QTRY_VERIFY_WITH_TIMEOUT(line->isTweening() && ring->isTweening(), 10000);
    };
    // Tweens that last a minute are still running when the window goes away,
    // however long the report took to arrive.
    StretchedAnimations longTweens({line, ring}, 60000);
    QCOMPARE(longTweens.count(), 2);
    if (tweeningBefore) {
      nextReport();
      QVERIFY(line->isTweenRunning() && ring->isTweenRunning());
      goAway();
    } else {
      goAway();
      nextReport();
    }
    // Paused: the tweens have left the timer, so they neither tick nor paint.
    QVERIFY(line->isTweening() && !line->isTweenRunning());
    QVERIFY(ring->isTweening() && !ring->isTweenRunning());
    if (!tweeningBefore) QCOMPARE(line->shownValues(), before);
    QVERIFY(line->shownValues()[0] < 90000);

    if (minimised) {
      frame_->setWindowState(frame_->windowState() & ~Qt::WindowMinimized);
    } else {
      frame_->navigator()->pop();
    }
    QTRY_VERIFY((line->isTweenRunning() || !line->isTweening()) && (ring->isTweenRunning() || !ring->isTweening()));
    longTweens.restore();
    QTRY_VERIFY_WITH_TIMEOUT(!line->isTweening() && !ring->isTweening(), 5000);
    QCOMPARE(line->shownValues(), std::vector<double>(6, 90000));
    QCOMPARE(ring->shownWeights(), (std::vector<double>{10, 20, 30, 40}));
  }

  // Both charts start flat and grow into their values after their delays.
  void chartsReveal() {
    openPage(1400);
    RevenueTrendChart* revenue = page_->revenueChart();
    TreatmentPieChart* pie = page_->pieChart();
    RevenueLinePlot* line = revenue->plot();
    ServicePieRing* ring = pie->ring();
    if (!revenue->isRevealed()) {
      for (double v : line->shownValues()) QCOMPARE(v, 0.0);
    }
    if (!pie->isRevealed()) {
      for (const QString& label : ring->labels()) QVERIFY(label.isEmpty());
    }
    QTRY_VERIFY_WITH_TIMEOUT(revenue->isRevealed() && pie->isRevealed(), 5000);
    QTRY_VERIFY_WITH_TIMEOUT(!line->isTweening() && !ring->isTweening(), 5000);
    QCOMPARE(line->shownValues(), (std::vector<double>{18000, 22500, 3000, 41000.5, 15000, 12000}));
    QCOMPARE(line->bottomLabels(), (QStringList{"Dec", "", "Feb", "", "Apr", ""}));
    QCOMPARE(ring->shownWeights(), (std::vector<double>{40, 25, 20.5, 14.5}));
    QCOMPARE(ring->labels(), (QStringList{"40%", "25%", "20%", "14%"}));
    QCOMPARE(pie->legend()->findChildren<ui::Card*>().size(), qsizetype(4));
  }

  void periodChipShortensWithTheHeader_data() {
    QTest::addColumn<int>("width");
    QTest::addColumn<QString>("text");
    QTest::newRow("wide") << 1400 << "Last 12 Months";
    QTest::newRow("narrow") << 390 << "12M";
    QTest::newRow("narrowest") << 300 << "";
  }
  void periodChipShortensWithTheHeader() {
    QFETCH(int, width);
    QFETCH(QString, text);
    openPage(width);
    QTRY_COMPARE(page_->revenueChart()->periodChip()->text(), text);
  }

  // While it exports the button is dimmed, yet its white label reads on it as
  // painted over the page, in both themes.
  void busyExportButtonKeepsItsLabelReadable_data() {
    QTest::addColumn<bool>("dark");
    QTest::newRow("light") << false;
    QTest::newRow("dark") << true;
  }
  void busyExportButtonKeepsItsLabelReadable() {
    QFETCH(bool, dark);
    openPage(1000);
    frame_->setThemeMode(dark ? ui::ThemeMode::Dark : ui::ThemeMode::Light);
    QTRY_COMPARE(ui::Theme::current().isDark(), dark);
    ReportExportButton* button = page_->exportButton();
    QTRY_VERIFY(button->isVisible());
    const auto fillAt = [this, button] {
      ui::InkWell* well = button->button();
      return frame_->grab().toImage().pixelColor(well->mapTo(frame_.get(), QPoint(10, well->height() / 2)));
    };
    const QColor resting = fillAt();
    button->setExporting(true);
    QTRY_VERIFY(fillAt() != resting);
    const QColor busy = fillAt();
    QVERIFY2(wcag::contrast(Qt::white, busy) >= wcag::kBodyText, qPrintable(busy.name()));
    // Still dimmed: lighter than at rest in the light theme, darker in the dark one.
    QVERIFY2(dark ? busy.lightnessF() < resting.lightnessF() : busy.lightnessF() > resting.lightnessF(),
             qPrintable(busy.name() + u" at rest "_qs + resting.name()));
    button->setExporting(false);
  }

  void exportWritesOneFilePerPress() {
    openPage(1000);
    pressExport();
    QVERIFY(page_->isExporting());
    QCOMPARE(page_->exportButton()->label(), u"Exporting..."_qs);
    pressExport();  // ignored while the first runs
    QTRY_COMPARE_WITH_TIMEOUT(snack(), u"Report downloaded successfully!"_qs, 10000);
    const ui::SnackBarOptions shown = *frame_->snackBars()->current();
    QCOMPARE(shown.background, std::optional<QColor>(QColor(0xFF4CAF50)));
    QVERIFY(shown.floating);
    QCOMPARE(shown.cornerRadius, 10.0);
    QVERIFY(!page_->isExporting());
    QCOMPARE(page_->exportButton()->label(), u"Download Full Report"_qs);
    QCOMPARE(reports().size(), 1);
    QCOMPARE(launcher_.urls.size(), 1);
    QFile file(temp_->filePath(reports().front()));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const ReportState& report = state::read(reportProvider).state();
    QCOMPARE(file.readAll(), ReportExportService::_generateCSVString(report.stats, report.trends).toUtf8());
  }

  void failedExportShowsNothing() {
    openPage(1000);
    qputenv("TMPDIR", (temp_->path() + "/missing").toLocal8Bit());
    pressExport();
    QTRY_VERIFY_WITH_TIMEOUT(!page_->isExporting(), 10000);
    QCOMPARE(page_->exportButton()->label(), u"Download Full Report"_qs);
    QCOMPARE(snack(), QString());
    QVERIFY(launcher_.urls.isEmpty());
  }

  // The page left during the wait: the file is still written and opened, no message.
  void exportOutlivesThePage() {
    openPage(1000);
    pressExport();
    frame_->setHome(new QWidget());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QTRY_VERIFY_WITH_TIMEOUT(!page_, 5000);
    QTRY_COMPARE_WITH_TIMEOUT(launcher_.urls.size(), 1, 10000);
    QCOMPARE(reports().size(), 1);
    QCOMPARE(snack(), QString());
  }
};

}  // namespace

QTEST_MAIN(ReportsPageTest)
#include "reports_page_test.moc"
