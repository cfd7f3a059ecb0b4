/*
 * Lays out a card with a fixed 52×52 number box, a column of name, status and planned-treatment
 * labels, and an Edit Diagnosis button, then hides the card. showTooth hides it again on an empty
 * optional. Otherwise it shows the card, fills in the labels, and restyles the border, box,
 * number, status and button from the condition's colour.
 */
#include "screens/dental_chart/widgets/selected_tooth_inspector.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "screens/dental_chart/widgets/condition_swatch.h"
#include "screens/dental_chart/widgets/tooth_vocabulary.h"
#include "ui/text_button.h"
#include "ui/text_label.h"
#include "ui/theme_binding.h"

SelectedToothInspector::SelectedToothInspector(std::function<void()> onEdit, QWidget* parent) : ui::Card(parent) {
  setObjectName("selectedToothPanel");
  setCornerRadius(16);
  setFill([](const ui::ThemeData& t) { return t.colorScheme.surfaceContainerLow; });
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(16, 14, 16, 14);
  row->setSpacing(14);
  box_ = new ui::Card(this);
  box_->setCornerRadius(12);
  box_->setFixedSize(52, 52);
  auto* boxLayout = new QHBoxLayout(box_);
  boxLayout->setContentsMargins(0, 0, 0, 0);
  number_ = new ui::TextLabel({}, {18, QFont::Bold}, {}, box_);
  number_->setObjectName("selectedToothNumber");
  boxLayout->addWidget(number_, 0, Qt::AlignCenter);
  row->addWidget(box_, 0, Qt::AlignTop);
  auto* texts = new QVBoxLayout();
  texts->setSpacing(3);
  name_ = new ui::TextLabel({}, {16, QFont::Bold}, {}, this);
  name_->setObjectName("selectedToothName");
  name_->setWordWrap(true);
  texts->addWidget(name_);
  status_ = new ui::TextLabel({}, {13, QFont::Medium}, {}, this);
  status_->setObjectName("selectedToothStatus");
  status_->setWordWrap(true);
  texts->addWidget(status_);
  planned_ = new ui::TextLabel({}, {13}, ui::tintTextColor(QColor(0xFF9E9E9E)), this);
  planned_->setObjectName("selectedToothPlanned");
  planned_->setWordWrap(true);
  texts->addWidget(planned_);
  row->addLayout(texts, 1);
  auto* edit = new ui::TextButton("Edit Diagnosis", ui::fixedColor(Qt::white), "edit", this);
  edit->setObjectName("editDiagnosisButton");
  edit->setCornerRadius(10);
  edit->setPadding({14, 10, 16, 10});
  edit->setInkColor(QColor(Qt::white));
  edit_ = edit;
  // The callback is moved into the slot and may be empty, in which case pressing the button does
  // nothing.
  connect(edit_, &ui::InkWell::clicked, this, [onEdit = std::move(onEdit)] {
    if (onEdit) onEdit();
  });
  row->addWidget(edit_, 0, Qt::AlignVCenter);
  // Starting hidden keeps the panel out of view until the first showTooth call that carries a
  // value.
  hide();
}

void SelectedToothInspector::showTooth(const std::optional<ToothRecord>& tooth) {
  setVisible(tooth.has_value());
  // An empty optional only hides the card; the labels keep the last tooth's text.
  if (!tooth) return;
  const QColor colour = conditionColour(tooth->condition());
  setBorder(ui::withAlpha(colour, 0.5), 1.5);
  box_->setFill(ui::withAlpha(colour, 0.15));
  number_->setText("#" + QString::number(tooth->toothNumber()));
  number_->setColor(ui::tintTextColor(colour));
  name_->setText(tooth->toothName());
  // With surfaces {"O", "M"}, the status ends in "(Surfaces: O, M)". With no surfaces, it ends in
  // the trailing space.
  QString status = "Status: " + tooth_vocabulary::label(tooth->condition()) + " ";
  if (!tooth->surfaces().isEmpty()) status += "(Surfaces: " + tooth->surfaces().join(", ") + ")";
  status_->setText(status);
  status_->setColor(ui::tintTextColor(colour));
  // The planned label is hidden when no treatment is planned, but its text is still set, to
  // "Planned: ".
  planned_->setVisible(!tooth->plannedTreatment().isEmpty());
  planned_->setText("Planned: " + tooth->plannedTreatment());
  // The condition's shade that its white caption reads on.
  edit_->setFill(ui::whiteTextFillColor(colour));
}
