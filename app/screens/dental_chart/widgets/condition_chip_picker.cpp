/*
 * Builds one DiagnosisChip per condition in a flow layout and reports presses through chosen()
 * without changing the selection itself; the owner shows its choice by calling setSelected.
 */
#include "screens/dental_chart/widgets/condition_chip_picker.h"

#include "screens/dental_chart/widgets/diagnosis_chip.h"
#include "screens/dental_chart/widgets/tooth_vocabulary.h"
#include "ui/flow_layout.h"

ConditionChipPicker::ConditionChipPicker(QWidget* parent) : QWidget(parent) {
  auto* flow = new ui::FlowLayout(this, 8, 8);
  flow->setContentsMargins(0, 0, 0, 0);
  for (ToothCondition c : tooth_vocabulary::conditions()) {
    auto* chip = new DiagnosisChip(tooth_vocabulary::label(c), tooth_vocabulary::colour(c), this);
    chip->setObjectName("conditionChip_" + ToothConditionExtension::toString(c));
    // The condition is captured by value, so each chip emits its own condition.
    connect(chip, &ui::InkWell::clicked, this, [this, c] { emit chosen(c); });
    flow->addWidget(chip);
    chips_.push_back(chip);
  }
}

void ConditionChipPicker::setSelected(ToothCondition condition) {
  const auto& all = tooth_vocabulary::conditions();
  // Chip i is paired with conditions()[i], so this relies on the vocabulary giving the same list,
  // in the same order, as when the chips were built.
  for (std::size_t i = 0; i < chips_.size(); ++i) {
    chips_[i]->setSelected(all[i] == condition, tooth_vocabulary::colour(all[i]));
  }
}
