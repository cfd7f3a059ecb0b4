/*
 * Builds the desktop patients panel. A caption row uses PatientRowDelegate's inset and column
 * weights, so the captions line up with the painted cells. Below it come a one-pixel divider and a
 * PatientListView that paints each model row through the delegate. The view reports action clicks
 * as a row and an action; each is looked up as the patient at column 0 of that row and passed to
 * patient_actions.
 */
#include "screens/patients/widgets/patients_table_desktop.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "screens/patients/widgets/patient_actions.h"
#include "screens/patients/widgets/patient_row_delegate.h"
#include "ui/text_label.h"

namespace {

// One colour function serves both the panel border and the divider, so the two always match.
const ui::ThemeColor kPatientsTableDivider = [](const ui::ThemeData& t) { return ui::withAlpha(t.colorScheme.outlineVariant, 0.6); };

}  // namespace

PatientsTableDesktop::PatientsTableDesktop(QAbstractItemModel* patients, QWidget* parent) : ui::Card(parent) {
  setObjectName("patientsTable");
  setCornerRadius(24);
  setFill([](const ui::ThemeData& t) { return t.colorScheme.surface; });
  setBorder(kPatientsTableDivider, 1);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 8);
  column->setSpacing(0);
  column->addWidget(_buildHeader());
  auto* divider = new ui::Card(this);
  divider->setCornerRadius(0);
  divider->setFill(kPatientsTableDivider);
  divider->setFixedHeight(1);
  column->addWidget(divider);
  view_ = new PatientListView(new PatientRowDelegate(), this);
  view_->setObjectName("patientRows");
  view_->setModel(patients);
  column->addWidget(view_);
  // Only Complete, Chart and Delete are handled here; any other action is ignored.
  connect(view_, &PatientListView::actionRequested, this, [this](int row, PatientDelegate::Action action) {
    const Patient* patient = patient_actions::patientOf(view_->model()->index(row, 0));
    // A row whose index yields no patient does nothing.
    if (!patient) return;
    switch (action) {
      case PatientDelegate::Action::Complete: patient_actions::completeFromTable(this, *patient); break;
      case PatientDelegate::Action::Chart: patient_actions::openChart(this, *patient); break;
      case PatientDelegate::Action::Delete: patient_actions::confirmDelete(this, *patient); break;
      default: break;
    }
  });
}

QWidget* PatientsTableDesktop::_buildHeader() {
  auto* header = new QWidget(this);
  header->setObjectName("patientsTableHeader");
  auto* row = new QHBoxLayout(header);
  row->setContentsMargins(PatientRowDelegate::kInset, 18, PatientRowDelegate::kInset, 18);
  row->setSpacing(0);
  const QString captions[] = {"Patient", "ID", "Phone", "Last Visit", "Status", "Actions"};
  for (size_t i = 0; i < std::size(captions); ++i) {
    auto* label =
        new ui::TextLabel(captions[i], {12, QFont::DemiBold}, ui::fixedColor(QColor::fromRgba(0xFF9E9E9E)), header);
    // With an Ignored width the stretch weights alone divide the row, so a long caption cannot
    // widen its column past the cells below it.
    label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    // Weights 3,2,2,2,2,2 sum to 13: the Patient column gets 3/13 of the width between the insets,
    // and each other column gets 2/13.
    row->addWidget(label, PatientRowDelegate::kColumnWeights[i]);
  }
  return header;
}
