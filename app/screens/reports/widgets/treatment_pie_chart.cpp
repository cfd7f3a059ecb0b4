/*
 * Builds a card with a title, a ServicePieRing and a flow-laid legend, and keeps the ring and the
 * legend in step with the report provider. Every report update rebuilds the ring's sections and
 * the legend entries from the distribution list. Until a single-shot timer sets isRevealed_, each
 * section carries the fixed kEqualWeight and no label. After it, one more showReport pass puts in
 * the real values and their percentage labels.
 */
#include "screens/reports/widgets/treatment_pie_chart.h"

#include <cmath>

#include <QHBoxLayout>
#include <QTimer>
#include <QVBoxLayout>

#include "core/providers/report_provider.h"
#include "screens/reports/widgets/report_card_style.h"
#include "screens/reports/widgets/service_pie_ring.h"
#include "state/state_container.h"
#include "theme/app_theme.h"
#include "ui/elided_label.h"
#include "ui/flow_layout.h"
#include "ui/text_label.h"

namespace {

// A service's colour, deepened in its hue where the white percentage on its
// slice would not read; its legend dot takes the same so the two still match.
QColor sliceColor(const TreatmentDistribution& d) { return AppTheme::fillUnderWhite(QColor::fromRgba(d.color())); }

}  // namespace

TreatmentPieChart::TreatmentPieChart(QWidget* parent) : ui::Card(parent) {
  setObjectName("treatmentPieChart");
  report_style::applyCardLook(this);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(24, 24, 24, 24);
  column->setSpacing(0);
  auto* title = new ui::ElidedLabel("Service Distribution", {18, QFont::Bold}, {}, this);
  title->setObjectName("distributionTitle");
  title->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  column->addWidget(title);
  column->addSpacing(32);
  ring_ = new ServicePieRing(this);
  column->addWidget(ring_);
  column->addSpacing(24);
  legend_ = new QWidget(this);
  legend_->setObjectName("distributionLegend");
  legendFlow_ = new ui::FlowLayout(legend_, 16, 8);
  legendFlow_->setContentsMargins(0, 0, 0, 0);
  column->addWidget(legend_);

  // The watch callback runs on each later report change; the two direct calls below show the state
  // already held at construction.
  const ReportNotifier& holder = state::watch(this, reportProvider, [this](const ReportState& s) {
    showReport(s);
    showLegend(s);
  });
  showReport(holder.state());
  showLegend(holder.state());
  // Only while still placed: the timer dies with the card.
  QTimer::singleShot(kRevealDelayMs, this, [this] {
    isRevealed_ = true;
    showReport(state::read(reportProvider).state());
  });
}

int TreatmentPieChart::touchedIndex() const { return ring_->touchedIndex(); }

void TreatmentPieChart::showReport(const ReportState& state) {
  std::vector<ServicePieRing::Section> sections;
  for (const TreatmentDistribution& d : state.distribution) {
    ServicePieRing::Section s;
    s.color = sliceColor(d);
    // Before the reveal every slice weighs the same, so four services show as four equal quarters
    // whatever their shares.
    s.weight = isRevealed_ ? d.value() : kEqualWeight;
    // A non-finite value keeps its weight but gets no label; a finite one is truncated toward
    // zero, so 42.9 reads "42%".
    if (isRevealed_ && std::isfinite(d.value())) s.label = QStringLiteral("%1%").arg(qint64(std::trunc(d.value())));
    sections.push_back(s);
  }
  ring_->setSections(sections);
}

void TreatmentPieChart::showLegend(const ReportState& state) {
  // Clears the old entries, deleting their widgets as well as the layout items, before one entry
  // is added per distribution item.
  while (QLayoutItem* item = legendFlow_->takeAt(0)) {
    delete item->widget();
    delete item;
  }
  for (const TreatmentDistribution& d : state.distribution) {
    auto* entry = new QWidget(legend_);
    auto* row = new QHBoxLayout(entry);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    auto* dot = new ui::Card(entry);
    dot->setCornerRadius(6);
    dot->setFill(sliceColor(d));
    dot->setFixedSize(12, 12);
    row->addWidget(dot, 0, Qt::AlignVCenter);
    row->addWidget(new ui::TextLabel(
        d.name(), {12, QFont::DemiBold},
        [](const ui::ThemeData& t) { return ui::withAlpha(t.colorScheme.onSurface, 0.7); }, entry));
    legendFlow_->addWidget(entry);
  }
}
