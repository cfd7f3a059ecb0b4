/*
 * Builds the reports page inside a scroll area: a header with the export button, a grid of summary
 * cards rebuilt from the report holder's state, and a revenue chart beside or above a treatment
 * pie chart. Each resize or show works out the width class. Only a new class moves the export
 * button, resets the margins and lays out both grids again. Export runs as a coroutine: a
 * kExportDelayMs wait, then a CSV of the holder's current report, then a snack bar if it was
 * saved. isExporting_ stops a second press from starting another export.
 */
#include "screens/reports/reports_page.h"

#include <coroutine>

#include <QGridLayout>
#include <QHBoxLayout>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

#include "core/providers/report_provider.h"
#include "screens/reports/services/report_export_service.h"
#include "screens/reports/widgets/report_card_style.h"
#include "screens/reports/widgets/report_export_button.h"
#include "screens/reports/widgets/report_stat_card.h"
#include "screens/reports/widgets/revenue_trend_chart.h"
#include "screens/reports/widgets/shadow_bleed.h"
#include "screens/reports/widgets/treatment_pie_chart.h"
#include "state/state_container.h"
#include "ui/scroll_area.h"
#include "ui/snack_bar.h"
#include "widgets/animated_fade_in.h"
#include "widgets/standard_page_header.h"

namespace {

constexpr int kReportsGap = 24;
constexpr int kChartGap = 20;
// Each panel keeps room for its shadow around it; the layouts take that room
// back so that the panels, not their shadows, stand where the gaps say.
constexpr int kRoom = report_style::kShadowBlur;
const QColor kSuccessGreen = QColor::fromRgba(0xFF4CAF50);

// A wait on the user-interface thread, awaited as a named local (see the g++ 12
// note in engine_channels.h).
struct DelayAwaiter {
  // Milliseconds to wait before the coroutine resumes.
  int ms;
  // Never ready, so every await goes through a timer, even when ms is 0.
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<> handle) const {
    // The coroutine resumes from the event loop when the single-shot timer fires.
    QTimer::singleShot(ms, [handle] { handle.resume(); });
  }
  void await_resume() const noexcept {}
};

}  // namespace

ReportsPage::ReportsPage(QWidget* parent) : QWidget(parent) {
  setObjectName("reportsPage");
  auto* content = new QWidget();
  column_ = new QVBoxLayout(content);
  column_->setSpacing(0);

  headerRow_ = new QHBoxLayout();
  headerRow_->setSpacing(16);
  headerRow_->addWidget(new StandardPageHeader("Reports", "Analytics Dashboard", content), 1);
  export_ = new ReportExportButton();
  // The button is wrapped with kRoom of shadow space; applyWidthClass moves this wrapper between
  // rows, not the bare button.
  exportRoom_ = new ShadowBleed(export_, kRoom, content);
  connect(export_, &ReportExportButton::pressed, this, [this] { _handleExport(); });
  column_->addLayout(headerRow_);
  belowHeader_ = new QWidget(content);
  belowHeaderLayout_ = new QVBoxLayout(belowHeader_);
  // Gives 20 px above the button when it stands under the header.
  belowHeaderLayout_->setContentsMargins(0, 20, 0, 0);
  column_->addWidget(belowHeader_);
  column_->addSpacing(32);

  stats_ = new QWidget();
  stats_->setObjectName("reportStats");
  statsGrid_ = new QGridLayout(stats_);
  statsGrid_->setContentsMargins(0, 0, 0, 0);
  // The spacing is the gap minus both neighbours' shadow room: 24 - 2*8 = 8, so the card edges
  // themselves end up 24 apart.
  statsGrid_->setSpacing(kReportsGap - 2 * kRoom);
  // arrangeStats hides this wrapper, as the parent of stats_, when there are no cards.
  column_->addWidget(new AnimatedFadeIn(new ShadowBleed(stats_, kRoom), {0, 30}, content));
  column_->addSpacing(32);

  charts_ = new QWidget();
  charts_->setObjectName("reportCharts");
  chartsGrid_ = new QGridLayout(charts_);
  chartsGrid_->setContentsMargins(0, 0, 0, 0);
  // Gives 20 - 2*8 = 4 between the chart wrappers, so the charts themselves stand 20 apart.
  chartsGrid_->setSpacing(kChartGap - 2 * kRoom);
  revenue_ = new RevenueTrendChart(charts_);
  pie_ = new TreatmentPieChart(charts_);
  column_->addWidget(new AnimatedFadeIn(new ShadowBleed(charts_, kRoom), {0, 30}, content));
  column_->addStretch(1);

  scroll_ = new ui::ScrollArea(content, this);
  scroll_->setObjectName("reportsScroll");
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->addWidget(scroll_);

  const ReportNotifier& holder = state::watch(this, reportProvider, [this](const ReportState& s) { showStats(s); });
  // Fills the cards from the state as it is now; later changes arrive through the watch callback.
  showStats(holder.state());
  // Forced, so the first pass always places the export button and lays out both grids.
  applyWidthClass(true);
}

void ReportsPage::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // A width change that keeps the same class returns early in applyWidthClass.
  applyWidthClass(false);
}

void ReportsPage::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  applyWidthClass(false);
}

void ReportsPage::applyWidthClass(bool force) {
  const Responsive::WidthClass next = Responsive::classFor(Responsive::widthOf(this));
  if (!force && classApplied_ && next == class_) return;
  class_ = next;
  classApplied_ = true;
  const bool mobile = class_ == Responsive::WidthClass::Mobile;
  // For example, a Mobile width gives 20 px margins on every side, and any wider class gives 40.
  const int margin = mobile ? 20 : 40;
  column_->setContentsMargins(margin, margin, margin, margin);
  // At 850 and wider the button ends the header row; below, it stands under it.
  headerRow_->removeWidget(exportRoom_);
  belowHeaderLayout_->removeWidget(exportRoom_);
  if (mobile) {
    belowHeaderLayout_->addWidget(exportRoom_, 0, Qt::AlignLeft);
  } else {
    headerRow_->addWidget(exportRoom_, 0, Qt::AlignVCenter);
  }
  // The row under the header shows only on mobile, so its 20 px top margin takes no room at wider
  // classes.
  belowHeader_->setVisible(mobile);
  arrangeStats();
  arrangeCharts();
}

void ReportsPage::showStats(const ReportState& state) {
  // Cards are rebuilt from scratch for each state, and deleting a widget also takes it out of the
  // grid.
  for (ReportStatCard* card : cards_) delete card;
  cards_.clear();
  for (const ReportSummary& summary : state.stats) cards_.push_back(new ReportStatCard(summary, stats_));
  arrangeStats();
}

void ReportsPage::arrangeStats() {
  // Desktop gives 4, Tablet 2 and Mobile 1; for example, 5 cards on Tablet fill rows 0 and 1 and
  // put the fifth at row 2, column 0.
  const int perRow = class_ == Responsive::WidthClass::Desktop ? 4 : class_ == Responsive::WidthClass::Tablet ? 2 : 1;
  for (ReportStatCard* card : cards_) statsGrid_->removeWidget(card);
  for (int c = 0; c < 4; ++c) statsGrid_->setColumnStretch(c, c < perRow ? 1 : 0);
  for (int i = 0; i < int(cards_.size()); ++i) {
    statsGrid_->addWidget(cards_[size_t(i)], i / perRow, i % perRow);
    // Widgets added under a parent that is already visible stay hidden until they are shown.
    cards_[size_t(i)]->show();
  }
  // When the report has no stats, the whole block holding the grid is hidden, not just left empty.
  stats_->parentWidget()->setVisible(!cards_.empty());
}

void ReportsPage::arrangeCharts() {
  chartsGrid_->removeWidget(revenue_);
  chartsGrid_->removeWidget(pie_);
  if (class_ == Responsive::WidthClass::Desktop) {
    // Two thirds and one third, aligned at the top.
    chartsGrid_->addWidget(revenue_, 0, 0, Qt::AlignTop);
    chartsGrid_->addWidget(pie_, 0, 1, Qt::AlignTop);
    // A 2:1 stretch gives the revenue chart two thirds of the width.
    chartsGrid_->setColumnStretch(0, 2);
    chartsGrid_->setColumnStretch(1, 1);
  } else {
    chartsGrid_->addWidget(revenue_, 0, 0);
    chartsGrid_->addWidget(pie_, 1, 0);
    chartsGrid_->setColumnStretch(0, 1);
    // Column 1 is now empty and gets no stretch, so the stacked charts take the whole width.
    chartsGrid_->setColumnStretch(1, 0);
  }
}

void ReportsPage::setExporting(bool exporting) {
  // The flag and the button's look always change together.
  isExporting_ = exporting;
  export_->setExporting(exporting);
}

QCoro::Task<> ReportsPage::_handleExport() {
  // A press while an export is running is ignored.
  if (isExporting_) co_return;
  setExporting(true);
  // Tracks whether the page still exists after each suspension, because it may be deleted during
  // the wait or the save.
  QPointer<ReportsPage> self(this);
  DelayAwaiter waiting{kExportDelayMs};
  // The report is read only after the wait, so the export uses the holder's state as it stands at
  // that point.
  co_await waiting;
  // The export runs even when the page has gone meanwhile; only its result is dropped.
  const ReportState report = state::read(reportProvider).state();
  QCoro::Task<bool> exporting = ReportExportService::exportToCSV(report.stats, report.trends);
  const bool saved = co_await std::move(exporting);
  // If the page is gone, there is no button to reset and no snack bar to show.
  if (!self) co_return;
  setExporting(false);
  // A failed save only re-enables the button; no message is shown here.
  if (!saved) co_return;
  ui::SnackBarOptions options{QStringLiteral("Report downloaded successfully!")};
  options.background = kSuccessGreen;
  options.foreground = QColor(Qt::white);
  options.floating = true;
  options.cornerRadius = 10;
  ui::showSnackBar(this, options);
}
