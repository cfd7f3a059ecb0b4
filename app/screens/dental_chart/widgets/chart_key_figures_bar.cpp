/*
 * Builds one chip per counted condition: a dot, a label and a number that starts at "0". Each
 * number label is stored in counts_ at the condition's position in countedConditions, so
 * showCounts can refill the labels by index in that same order.
 */
#include "screens/dental_chart/widgets/chart_key_figures_bar.h"

#include <algorithm>

#include <QHBoxLayout>

#include "screens/dental_chart/widgets/condition_swatch.h"
#include "screens/dental_chart/widgets/tooth_vocabulary.h"
#include "ui/text_label.h"
#include "ui/theme_binding.h"

ChartKeyFiguresBar::ChartKeyFiguresBar(QWidget* parent) : ui::Card(parent) {
  setObjectName("kpiBar");
  setCornerRadius(14);
  setFill([](const ui::ThemeData& t) { return t.colorScheme.surfaceContainerLow; });
  setBorder([](const ui::ThemeData& t) { return t.colorScheme.outlineVariant; }, 1);
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(12, 12, 12, 12);
  row->setSpacing(0);
  // A stretch goes before the first chip and after each chip, so the gaps around and between the
  // chips are equal.
  row->addStretch(1);
  for (ToothCondition c : tooth_vocabulary::countedConditions()) {
    row->addWidget(_buildKpiChip(c));
    row->addStretch(1);
  }
}

void ChartKeyFiguresBar::showCounts(const DentalChart& chart) {
  const auto& counted = tooth_vocabulary::countedConditions();
  for (std::size_t i = 0; i < counted.size(); ++i) {
    // counts_[i] is the label built for counted[i] in the constructor.
    counts_[i]->setText(QString::number(tooth_vocabulary::countOf(chart, counted[i])));
  }
}

QWidget* ChartKeyFiguresBar::_buildKpiChip(ToothCondition condition) {
  auto* chip = new QWidget(this);
  chip->setObjectName("kpi_" + ToothConditionExtension::toString(condition));
  auto* row = new QHBoxLayout(chip);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(0);
  row->addWidget(new ConditionSwatch(conditionColour(condition), 8, -1, chip), 0, Qt::AlignVCenter);
  row->addSpacing(6);
  row->addWidget(new ui::TextLabel(*tooth_vocabulary::countLabel(condition) + ": ", {13}, ui::mutedTextColor(), chip));
  auto* number = new ui::TextLabel("0", {14, QFont::Bold}, ui::tintTextColor(conditionColour(condition)), chip);
  number->setObjectName("kpiCount");
  row->addWidget(number);
  const auto& counted = tooth_vocabulary::countedConditions();
  // The chip's slot is its condition's index in the counted list.
  const auto index = std::size_t(std::find(counted.begin(), counted.end(), condition) - counted.begin());
  counts_[index] = number;
  return chip;
}
