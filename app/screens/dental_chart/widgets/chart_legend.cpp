/*
 * Lays out a titled card whose entries, one swatch and label for each condition, sit in a flow
 * layout. The entries wrap onto more rows as the card narrows.
 */
#include "screens/dental_chart/widgets/chart_legend.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "screens/dental_chart/widgets/condition_swatch.h"
#include "screens/dental_chart/widgets/tooth_vocabulary.h"
#include "ui/flow_layout.h"
#include "ui/text_label.h"
#include "ui/theme_binding.h"

ChartLegend::ChartLegend(QWidget* parent) : ui::Card(parent) {
  setObjectName("legend");
  setCornerRadius(16);
  setFill([](const ui::ThemeData& t) { return t.colorScheme.surfaceContainerLow; });
  setBorder([](const ui::ThemeData& t) { return t.colorScheme.outlineVariant; }, 1);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(16, 14, 16, 14);
  column->setSpacing(10);
  column->addWidget(new ui::TextLabel("Diagnostic Legend & Clinical Markings", {14, QFont::Bold}, {}, this));
  auto* entries = new QWidget(this);
  auto* flow = new ui::FlowLayout(entries, 18, 8);
  flow->setContentsMargins(0, 0, 0, 0);
  // Lists every condition from conditions(), not only the counted ones shown in the count bar.
  for (ToothCondition c : tooth_vocabulary::conditions()) {
    auto* entry = new QWidget(entries);
    auto* row = new QHBoxLayout(entry);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(6);
    row->addWidget(new ConditionSwatch(conditionColour(c), 12, 3, entry), 0, Qt::AlignVCenter);
    row->addWidget(new ui::TextLabel(tooth_vocabulary::label(c), {13}, {}, entry));
    flow->addWidget(entry);
  }
  column->addWidget(entries);
}
