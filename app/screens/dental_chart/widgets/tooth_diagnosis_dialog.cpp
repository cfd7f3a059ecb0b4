/*
 * Modal editor for one tooth's diagnosis. The constructor copies the record's condition and
 * surfaces into _selectedCondition and _selectedSurfaces and builds a scrollable body. refresh()
 * then brings every selection-dependent part up to date, and chooseCondition and _toggleSurface
 * call it again after each change. The two text fields keep their own text, which is read only in
 * save(). save, close and createInvoice all check and set done_, so only the first of them to run
 * takes effect. save hands a ToothDiagnosis to onSave_ and then closes the surrounding
 * ModalDialog.
 */
#include "screens/dental_chart/widgets/tooth_diagnosis_dialog.h"

#include <QHBoxLayout>
#include <QTimer>
#include <QVBoxLayout>

#include "screens/billing/widgets/add_invoice_dialog.h"
#include "screens/dental_chart/widgets/chart_text_field.h"
#include "screens/dental_chart/widgets/condition_chip_picker.h"
#include "screens/dental_chart/widgets/diagnosis_chip.h"
#include "screens/dental_chart/widgets/tooth_vocabulary.h"
#include "ui/flow_layout.h"
#include "ui/icon_button.h"
#include "ui/modal_dialog.h"
#include "ui/scroll_area.h"
#include "ui/text_button.h"
#include "ui/text_label.h"
#include "ui/theme_binding.h"

namespace {

// Section titles use 15-point bold text; the empty colour argument leaves the label's default
// colour.
ui::TextLabel* titleToothDiagnosis(const QString& text, QWidget* parent) {
  return new ui::TextLabel(text, {15, QFont::Bold}, {}, parent);
}

}  // namespace

// The selections start from the record, so saving without changes returns the same condition and
// surfaces.
ToothDiagnosisDialog::ToothDiagnosisDialog(const ToothRecord& tooth, const QString& patientName, OnSave onSave,
                                           QWidget* parent)
    : ui::Card(parent),
      tooth_(tooth),
      onSave_(std::move(onSave)),
      _selectedCondition(tooth.condition()),
      _selectedSurfaces(tooth.surfaces()) {
  setObjectName("toothDiagnosisDialog");
  setCornerRadius(24);
  setFill([](const ui::ThemeData& t) { return t.colorScheme.surface; });
  setMaximumWidth(kWidth);
  setMaximumHeight(kMaxHeight);

  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->setSpacing(0);

  // body_ has no parent yet; the ScrollArea built at the end takes it. It must exist before
  // buildHeader, which parents the header to it.
  body_ = new QWidget();
  auto* column = new QVBoxLayout(body_);
  column->setContentsMargins(24, 20, 24, 24);
  column->setSpacing(12);

  // buildHeader sets numberBox_ and numberText_, whose colours refresh() sets later.
  header_ = buildHeader(patientName);
  column->addWidget(header_);
  auto* divider = new ui::Card(body_);
  divider->setCornerRadius(0);
  divider->setFill([](const ui::ThemeData& t) { return t.colorScheme.outlineVariant; });
  divider->setFixedHeight(1);
  column->addWidget(divider);

  column->addWidget(titleToothDiagnosis("Clinical Condition / Diagnosis", body_));
  conditionChips_ = new ConditionChipPicker(body_);
  connect(conditionChips_, &ConditionChipPicker::chosen, this, &ToothDiagnosisDialog::chooseCondition);
  column->addWidget(conditionChips_);

  surfaceSection_ = new QWidget(body_);
  surfaceSection_->setObjectName("surfaceSection");
  auto* surfaces = new QVBoxLayout(surfaceSection_);
  surfaces->setContentsMargins(0, 4, 0, 0);
  surfaces->setSpacing(8);
  surfaces->addWidget(titleToothDiagnosis("Affected Surfaces", surfaceSection_));
  auto* line = new ui::TextLabel("Select anatomical surfaces involved in this condition:", {13}, ui::mutedTextColor(),
                                 surfaceSection_);
  line->setWordWrap(true);
  surfaces->addWidget(line);
  auto* surfaceChips = new QWidget(surfaceSection_);
  auto* surfaceFlow = new ui::FlowLayout(surfaceChips, 8, 8);
  surfaceFlow->setContentsMargins(0, 0, 0, 0);
  // Chips are created in surfaceCodes() order and pushed into surfaceChips_ in that same order.
  // refresh() depends on chip i matching codes[i].
  for (const QString& code : tooth_vocabulary::surfaceCodes()) {
    auto* chip =
        new DiagnosisChip(code + QStringLiteral(" — ") + tooth_vocabulary::surfaceName(code), QColor(), surfaceChips);
    chip->setObjectName("surfaceChip_" + code);
    // The code is captured by value, so each chip toggles its own surface.
    connect(chip, &ui::InkWell::clicked, this, [this, code] { _toggleSurface(code); });
    surfaceFlow->addWidget(chip);
    surfaceChips_.push_back(chip);
  }
  surfaces->addWidget(surfaceChips);
  column->addWidget(surfaceSection_);

  column->addWidget(titleToothDiagnosis("Planned Treatment / Procedure", body_));
  treatmentField_ =
      new ChartTextField("e.g. Composite Restoration (Class II), Porcelain Crown, Extraction...", 1, body_);
  treatmentField_->setObjectName("plannedTreatmentField");
  // The fields are prefilled from the record. Their contents are read only when saving.
  treatmentField_->setText(tooth.plannedTreatment());
  column->addWidget(treatmentField_);

  column->addWidget(titleToothDiagnosis("Clinical Notes / Findings", body_));
  notesField_ = new ChartTextField("e.g. Mild sensitivity to cold, deep fissure decay, recurrent caries...", 2, body_);
  notesField_->setObjectName("notesField");
  notesField_->setText(tooth.notes());
  column->addWidget(notesField_);

  column->addSpacing(8);
  auto* actions = new QHBoxLayout();
  actions->setSpacing(8);
  invoiceButton_ = new ui::TextButton("Create Invoice", {}, "receipt", body_);
  invoiceButton_->setObjectName("createInvoiceButton");
  invoiceButton_->setCornerRadius(10);
  invoiceButton_->setPadding({14, 10, 16, 10});
  invoiceButton_->setBorder([](const ui::ThemeData& t) { return t.colorScheme.primary; }, 1);
  connect(invoiceButton_, &ui::InkWell::clicked, this, [this] { createInvoice(); });
  actions->addWidget(invoiceButton_);
  actions->addStretch(1);
  auto* cancel = new ui::TextButton("Cancel", ui::mutedTextColor(), {}, body_);
  cancel->setObjectName("cancelButton");
  cancel->setCornerRadius(10);
  cancel->setPadding({16, 10, 16, 10});
  connect(cancel, &ui::InkWell::clicked, this, [this] { close(); });
  actions->addWidget(cancel);
  auto* saveButton = new ui::TextButton("Save Tooth Diagnosis", ui::mainButtonTextColor(), {}, body_);
  saveButton->setObjectName("saveDiagnosisButton");
  saveButton->setFill([](const ui::ThemeData& t) { return t.colorScheme.primary; });
  saveButton->setInkColor([](const ui::ThemeData& t) { return t.colorScheme.onPrimary; });
  saveButton->setCornerRadius(10);
  saveButton->setPadding({18, 10, 18, 10});
  saveButton->setTextStyle({14, QFont::Bold});
  connect(saveButton, &ui::InkWell::clicked, this, [this] { save(); });
  actions->addWidget(saveButton);
  column->addLayout(actions);

  // The scroll area wraps body_, and its stretch of 1 lets it take all of the dialog's height.
  auto* scroll = new ui::ScrollArea(body_, this);
  scroll->setObjectName("diagnosisScroll");
  outer->addWidget(scroll, 1);
  // The first refresh sets colours, chip selection and the visibility of the surface section and
  // invoice button before the dialog is shown.
  refresh();
}

// The dialog is created without a parent; ModalDialog::open takes it. place_ is a QPointer, so
// createInvoice can tell if that widget has since been destroyed.
ui::ModalDialog* ToothDiagnosisDialog::open(QWidget* place, const ToothRecord& tooth, const QString& patientName,
                                            OnSave onSave) {
  auto* dialog = new ToothDiagnosisDialog(tooth, patientName, std::move(onSave));
  dialog->place_ = place;
  return ui::ModalDialog::open(place, dialog);
}

QWidget* ToothDiagnosisDialog::buildHeader(const QString& patientName) {
  auto* header = new QWidget(body_);
  auto* row = new QHBoxLayout(header);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(14);
  numberBox_ = new ui::Card(header);
  numberBox_->setObjectName("toothNumberBox");
  numberBox_->setCornerRadius(12);
  numberBox_->setFixedSize(44, 44);
  auto* boxLayout = new QHBoxLayout(numberBox_);
  boxLayout->setContentsMargins(0, 0, 0, 0);
  numberText_ = new ui::TextLabel("#" + QString::number(tooth_.toothNumber()), {16, QFont::Bold}, {}, numberBox_);
  numberText_->setObjectName("toothNumberText");
  boxLayout->addWidget(numberText_, 0, Qt::AlignCenter);
  row->addWidget(numberBox_);
  auto* titles = new QVBoxLayout();
  titles->setSpacing(2);
  auto* name = new ui::TextLabel(tooth_.toothName(), {17, QFont::Bold}, {}, header);
  name->setObjectName("toothName");
  name->setWordWrap(true);
  titles->addWidget(name);
  auto* sub = new ui::TextLabel(tooth_vocabulary::quadrantLabel(tooth_.toothNumber()) + " • Patient: " + patientName,
                                {13}, ui::mutedTextColor(), header);
  sub->setObjectName("toothSubtitle");
  sub->setWordWrap(true);
  titles->addWidget(sub);
  row->addLayout(titles, 1);
  auto* closeButton = new ui::IconButton("close", ui::mutedTextColor(), 22, 40, header);
  closeButton->setObjectName("closeDiagnosisButton");
  closeButton->setToolTip("Close");
  connect(closeButton, &ui::InkWell::clicked, this, [this] { close(); });
  row->addWidget(closeButton, 0, Qt::AlignTop);
  return header;
}

void ToothDiagnosisDialog::chooseCondition(ToothCondition condition) {
  // Choosing the current condition again does nothing. Choosing healthy clears the surfaces, so
  // switching back later starts with none selected.
  if (done_ || condition == _selectedCondition) return;
  _selectedCondition = condition;
  if (condition == ToothCondition::healthy) _selectedSurfaces.clear();
  refresh();
}

void ToothDiagnosisDialog::_toggleSurface(const QString& code) {
  if (done_) return;
  // A code is appended only when it is absent, so each surface appears in the list at most once.
  if (_selectedSurfaces.contains(code)) {
    _selectedSurfaces.removeAll(code);
  } else {
    _selectedSurfaces.append(code);
  }
  refresh();
}

void ToothDiagnosisDialog::refresh() {
  // The selected condition's colour drives the number box fill at 15% alpha, the number text and
  // the surface chip highlight.
  const QColor colour = tooth_vocabulary::colour(_selectedCondition);
  numberBox_->setFill(ui::withAlpha(colour, 0.15));
  numberText_->setColor(ui::tintTextColor(colour));
  conditionChips_->setSelected(_selectedCondition);
  const bool treat = tooth_vocabulary::needsTreatment(_selectedCondition);
  // Hiding the section does not clear _selectedSurfaces; only choosing healthy does. Surfaces
  // chosen earlier are still saved under another condition that hides the section.
  surfaceSection_->setVisible(treat);
  invoiceButton_->setVisible(treat);
  const QStringList& codes = tooth_vocabulary::surfaceCodes();
  for (std::size_t i = 0; i < surfaceChips_.size(); ++i) {
    surfaceChips_[i]->setSelected(_selectedSurfaces.contains(codes[int(i)]), colour);
  }
  // sizeHint follows the body layout's height, so showing or hiding sections has to ask for new
  // geometry.
  updateGeometry();
}

void ToothDiagnosisDialog::save() {
  if (done_) return;
  // done_ is set before the callback runs, so a save or close triggered during it returns at once.
  done_ = true;
  // Text is trimmed, so "  caries \n" is saved as "caries".
  const ToothDiagnosis values{_selectedCondition, _selectedSurfaces, notesField_->text().trimmed(),
                              treatmentField_->text().trimmed()};
  // The callback may change what this dialog watches; it runs once, then the dialog goes.
  if (onSave_) onSave_(values);
  // ModalDialog::of finds the enclosing dialog. When there is none, only the callback runs.
  if (ui::ModalDialog* dialog = ui::ModalDialog::of(this)) dialog->closeWith(true);
}

void ToothDiagnosisDialog::close() {
  if (done_) return;
  done_ = true;
  // Closing never calls onSave_, so all edits are dropped.
  if (ui::ModalDialog* dialog = ui::ModalDialog::of(this)) dialog->closeWith();
}

void ToothDiagnosisDialog::createInvoice() {
  if (done_) return;
  // The target widget is taken before close(), falling back to this widget's window when no place
  // was given. It is checked afterwards, so no invoice dialog opens if that widget has gone.
  QPointer<QWidget> place = place_ ? place_ : QPointer<QWidget>(window());
  close();
  if (place) AddInvoiceDialog::open(place);
}

QSize ToothDiagnosisDialog::sizeHint() const {
  const QLayout* column = body_->layout();
  // Height is measured at kWidth and capped at kMaxHeight, beyond which the scroll area scrolls.
  // For example, a 900-pixel body gives a hint of 520 × 700.
  const int height = column->hasHeightForWidth() ? column->totalHeightForWidth(kWidth) : body_->sizeHint().height();
  return {kWidth, std::min(height, int(kMaxHeight))};
}
