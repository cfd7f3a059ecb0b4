/*
 * Builds the add-or-edit treatment form inside a scrolling card: a heading, the basic fields, fee
 * and duration side by side, an active switch, and the discard and save buttons. Five text
 * controllers, prefilled from the treatment in edit mode, and _isActive hold the form state;
 * recordFromFields turns them into a Treatment. Saving runs _submit, which shows a spinner through
 * setLoading, awaits the provider's add or update, reports with a snack bar, and on success calls
 * close, which only runs the onCancel callback. dismiss lets the host mute a save that ends after
 * the form is gone.
 */
#include "screens/treatments/add_treatment_page.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>

#include "core/providers/treatment_provider.h"
#include "screens/treatments/widgets/treatment_input.h"
#include "state/state_container.h"
#include "ui/card.h"
#include "ui/icon_button.h"
#include "ui/icon_view.h"
#include "ui/progress_indicator.h"
#include "ui/scroll_area.h"
#include "ui/snack_bar.h"
#include "ui/text_button.h"
#include "ui/text_controller.h"
#include "ui/text_label.h"
#include "ui/toggle_switch.h"
#include "widgets/custom_text_field.h"
#include "widgets/form_heading.h"

namespace {

// Snack bar fills for success and for failure; the failure red is also the close button's ink.
const QColor kAddTreatmentSuccessGreen(0xFF4CAF50);
const QColor kFailureRed(0xFFF44336);

// Returns a theme colour: the given theme's onSurface at this alpha. The default 0.6 dims the
// heading's subtitle, and 0.55 dims the status hint.
ui::ThemeColor dimmedAddTreatment(qreal opacity = 0.6) {
  return [opacity](const ui::ThemeData& t) { return ui::withAlpha(t.colorScheme.onSurface, opacity); };
}

// A thin line that fills the rest of a section caption's row.
class Rule : public QWidget {
 public:
  // One pixel high and stretching sideways. It repaints on every theme change because paintEvent
  // reads the current theme's primary colour each time.
  explicit Rule(QWidget* parent) : QWidget(parent) {
    setFixedHeight(1);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    connect(&ui::Theme::instance(), &ui::Theme::changed, this, qOverload<>(&QWidget::update));
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter(this).fillRect(rect(), ui::withAlpha(ui::Theme::current().colorScheme.primary, 0.2));
  }
};

// An icon, the upper-cased caption and a Rule with stretch 1 that takes the rest of the row, so
// "Basic Information" shows as BASIC INFORMATION. The row has no margins, so the caller sets its
// distance from the fields.
QWidget* sectionTitle(const QString& title, const QString& icon, QWidget* parent) {
  auto* row = new QWidget(parent);
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(10);
  layout->addWidget(new ui::IconView(icon, 18, ui::primaryIconColor(), row));
  auto* label = new ui::TextLabel(title.toUpper(), {13, QFont::Bold, 1.2}, ui::primaryTextColor(), row);
  label->setObjectName("sectionTitle");
  layout->addWidget(label);
  layout->addWidget(new Rule(row), 1, Qt::AlignVCenter);
  return row;
}

// Fills the field parameters one by one and gives the widget an object name to find it by; the
// keyboard type defaults to plain text.
CustomTextField* fieldAddTreatment(QWidget* parent, const char* name, const QString& label, const QString& hint,
                                   const QString& icon, ui::TextController* controller,
                                   CustomTextField::KeyboardType type = CustomTextField::KeyboardType::Text) {
  CustomTextField::Params params;
  params.label = label;
  params.hint = hint;
  params.leadingIcon = icon;
  params.controller = controller;
  params.keyboardType = type;
  auto* made = new CustomTextField(std::move(params), parent);
  made->setObjectName(name);
  return made;
}

}  // namespace

AddTreatmentPage::AddTreatmentPage(std::function<void()> onCancel, std::optional<Treatment> treatment, QWidget* parent)
    : QWidget(parent), onCancel_(std::move(onCancel)), treatment_(std::move(treatment)) {
  setObjectName("addTreatmentPage");
  // Filled once from the treatment being edited.
  _nameController = new ui::TextController(treatment_ ? treatment_->name() : QString(), this);
  _descriptionController = new ui::TextController(treatment_ ? treatment_->description() : QString(), this);
  _categoryController = new ui::TextController(treatment_ ? treatment_->category() : QString(), this);
  // The cost goes through treatment_input::costText, and the duration is printed as a plain
  // number, so 45 minutes prefills "45".
  _costController =
      new ui::TextController(treatment_ ? treatment_input::costText(treatment_->cost()) : QString(), this);
  _durationController =
      new ui::TextController(treatment_ ? QString::number(treatment_->durationInMinutes()) : QString(), this);
  // A new treatment starts active; an edited one keeps its flag.
  _isActive = treatment_ ? treatment_->isActive() : true;

  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  // Made without a parent and passed to the scroll area, so the whole card scrolls.
  auto* card = new ui::Card();
  card->setObjectName("treatmentFormCard");
  card->setCornerRadius(24);
  card->setFill([](const ui::ThemeData& t) { return t.colorScheme.surface; });
  card->setBorder([](const ui::ThemeData& t) { return ui::withAlpha(t.colorScheme.outlineVariant, 0.6); });
  card->setShadow([](const ui::ThemeData& t) { return ui::withAlpha(t.colorScheme.shadow, t.isDark() ? 0.25 : 0.05); },
                  16, {0, 6});
  auto* scroll = new ui::ScrollArea(card, this);
  scroll->setObjectName("treatmentFormScroll");
  outer->addWidget(scroll);

  auto* column = new QVBoxLayout(card);
  // Adds 32 on each side to the margins the card already has, rather than replacing them.
  column->setContentsMargins(card->contentsMargins() + QMargins(32, 32, 32, 32));
  column->setSpacing(0);

  // Heading.
  auto* heading = new FormHeading(
      {.icon = isEditMode() ? QStringLiteral("edit_note") : QStringLiteral("playlist_add"),
       .title = isEditMode() ? QStringLiteral("Edit Treatment") : QStringLiteral("Establish New Treatment"),
       .subtitle = isEditMode() ? QStringLiteral("Refine the details for ") + treatment_->name()
                                : QStringLiteral("Add a new medical service to your facility catalog"),
       .subtitleColor = dimmedAddTreatment()},
      card);
  ui::IconButton* closeButton = heading->closeButton();
  closeButton->setObjectName("closeFormButton");
  // The heading's close button gets a faint fill and red ink; it is connected to close below,
  // together with the discard button.
  closeButton->setFill([](const ui::ThemeData& t) { return ui::withAlpha(t.colorScheme.onSurface, 0.05); });
  closeButton->setInkColor(kFailureRed);
  // The heading's subtitle reads treatment_'s name only in edit mode, where the optional holds a
  // value.
  column->addWidget(heading);

  column->addSpacing(48);
  column->addWidget(sectionTitle(QStringLiteral("Basic Information"), QStringLiteral("info_outline"), card));
  column->addSpacing(24);
  column->addWidget(fieldAddTreatment(card, "serviceNameField", QStringLiteral("Service Name"),
                                      QStringLiteral("e.g. Root Canal Therapy"), QStringLiteral("title"),
                                      _nameController));
  column->addSpacing(24);
  column->addWidget(fieldAddTreatment(card, "categoryField", QStringLiteral("Category"),
                                      QStringLiteral("e.g. Orthodontics"), QStringLiteral("category"),
                                      _categoryController));
  column->addSpacing(24);
  column->addWidget(fieldAddTreatment(card, "descriptionField", QStringLiteral("Service Description"),
                                      QStringLiteral("Briefly describe the treatment process..."),
                                      QStringLiteral("description"), _descriptionController));

  column->addSpacing(40);
  column->addWidget(sectionTitle(QStringLiteral("Pricing & Duration"), QStringLiteral("account_balance_wallet"), card));
  column->addSpacing(24);
  // Both fields take stretch 1, so fee and duration share the row equally, with 24 between them.
  auto* pricing = new QHBoxLayout();
  pricing->setSpacing(24);
  pricing->addWidget(
      fieldAddTreatment(card, "feeField", QStringLiteral("Consultation Fee"), QStringLiteral("0.00"),
                        QStringLiteral("payments"), _costController, CustomTextField::KeyboardType::Decimal),
      1);
  pricing->addWidget(
      fieldAddTreatment(card, "durationField", QStringLiteral("Standard Duration"), QStringLiteral("Minutes"),
                        QStringLiteral("timer"), _durationController, CustomTextField::KeyboardType::Number),
      1);
  column->addLayout(pricing);

  column->addSpacing(40);
  auto* status = new ui::Card(card);
  status->setObjectName("statusBox");
  status->setCornerRadius(16);
  status->setFill([](const ui::ThemeData& t) { return ui::withAlpha(t.colorScheme.primary, 0.05); });
  status->setBorder([](const ui::ThemeData& t) { return ui::withAlpha(t.colorScheme.outlineVariant, 0.5); });
  auto* statusRow = new QHBoxLayout(status);
  statusRow->setContentsMargins(20, 16, 20, 16);
  auto* statusTexts = new QVBoxLayout();
  statusTexts->setSpacing(4);
  statusTexts->addWidget(new ui::TextLabel(QStringLiteral("Service Status"), {15, QFont::Bold}, {}, status));
  auto* statusHint = new ui::TextLabel(QStringLiteral("Make this treatment available for appointments"), {13},
                                       dimmedAddTreatment(0.55), status);
  statusHint->setWordWrap(true);
  statusTexts->addWidget(statusHint);
  statusRow->addLayout(statusTexts, 1);
  // Starts from _isActive, which the toggled connection keeps in step.
  switch_ = new ui::ToggleSwitch(_isActive, status);
  switch_->setObjectName("activeSwitch");
  switch_->setActiveThumbColor(ui::primaryColor());
  statusRow->addWidget(switch_, 0, Qt::AlignVCenter);
  column->addWidget(status);

  column->addSpacing(64);
  auto* actions = new QHBoxLayout();
  actions->setSpacing(16);
  actions->addStretch(1);
  auto* discard = new ui::TextButton(
      QStringLiteral("Discard Changes"), [](const ui::ThemeData& t) { return t.colorScheme.error; }, {}, card);
  discard->setObjectName("discardButton");
  discard->setCornerRadius(12);
  discard->setPadding({20, 14, 20, 14});
  actions->addWidget(discard);

  // The save control is an ink well whose grid puts the label and the spinner in the same cell;
  // setLoading shows one of them at a time.
  save_ = new ui::InkWell(card);
  save_->setObjectName("saveTreatmentButton");
  save_->setCornerRadius(12);
  save_->setFill([](const ui::ThemeData& t) { return t.colorScheme.primary; });
  save_->setInkColor(QColor(Qt::white));
  save_->setMinimumHeight(52);
  auto* saveLayout = new QGridLayout(save_);
  saveLayout->setContentsMargins(32, 14, 32, 14);
  saveLabel_ = new ui::TextLabel(isEditMode() ? QStringLiteral("Update Service") : QStringLiteral("Confirm & Save"),
                                 {15, QFont::Bold}, ui::mainButtonTextColor(), save_);
  saveLabel_->setAlignment(Qt::AlignCenter);
  saveLayout->addWidget(saveLabel_, 0, 0, Qt::AlignCenter);
  spinner_ = new ui::CircularProgressIndicator(save_, 24, 2.0);
  // It shows only on the disabled fill.
  ui::bindTheme(spinner_, [this](const ui::ThemeData& t) { spinner_->setColor(t.colorScheme.mutedText); });
  spinner_->hide();
  saveLayout->addWidget(spinner_, 0, 0, Qt::AlignCenter);
  // The spinner takes the label's place, so the button keeps its size.
  save_->setMinimumWidth(save_->sizeHint().width());
  actions->addWidget(save_);
  column->addLayout(actions);
  // The trailing stretch keeps the content at the top when the card is taller than its fields.
  column->addStretch(1);

  // Close and discard only call close. Nothing is saved or restored here; the host decides what
  // removing the form means.
  connect(closeButton, &ui::InkWell::clicked, this, &AddTreatmentPage::close);
  connect(discard, &ui::InkWell::clicked, this, &AddTreatmentPage::close);
  connect(switch_, &ui::ToggleSwitch::toggled, this, [this](bool on) { _isActive = on; });
  // Presses are ignored while a save runs, and setLoading also turns off the well's interaction.
  connect(save_, &ui::InkWell::clicked, this, [this] {
    if (!_isLoading) _submit();
  });
}

// An empty onCancel leaves the form in place. Both buttons and a successful save end here.
void AddTreatmentPage::close() {
  const auto onCancel = onCancel_;  // the call removes this form
  if (onCancel) onCancel();
}

// While busy, the label gives way to the spinner, taps are turned off and the fill greys to
// onSurface at 12 %. Passing false restores the primary fill and the label.
void AddTreatmentPage::setLoading(bool loading) {
  _isLoading = loading;
  saveLabel_->setVisible(!loading);
  spinner_->setVisible(loading);
  save_->setInteractive(!loading);
  save_->setFill([loading](const ui::ThemeData& t) {
    return loading ? ui::withAlpha(t.colorScheme.onSurface, 0.12) : t.colorScheme.primary;
  });
}

// The id is kept from the edited treatment, or left empty for a new one. Texts are trimmed, cost
// and duration pass through the treatment_input parsers, and the active flag is the switch's.
Treatment AddTreatmentPage::recordFromFields() const {
  Treatment::Fields f;
  f.id = treatment_ ? treatment_->id() : QString();
  f.name = _nameController->text().trimmed();
  f.description = _descriptionController->text().trimmed();
  f.category = _categoryController->text().trimmed();
  f.cost = treatment_input::parseCost(_costController->text());
  f.durationInMinutes = treatment_input::parseDuration(_durationController->text());
  f.isActive = _isActive;
  return Treatment(std::move(f));
}

QCoro::Task<> AddTreatmentPage::_submit() {
  // A guarded pointer, because the page may be deleted while the provider call is awaited.
  QPointer<AddTreatmentPage> self(this);
  setLoading(true);
  // The record is taken before the await, so typing during the save does not change what is sent.
  const Treatment record = recordFromFields();
  const bool editing = isEditMode();
  TreatmentNotifier& holder = state::read(treatmentProvider);
  bool saved = false;
  if (editing) {
    // Updates by the original id, which recordFromFields also carries in the record.
    saved = co_await holder.updateTreatment(treatment_->id(), record);
  } else {
    saved = co_await holder.addTreatment(record);
  }
  // A deleted or dismissed page returns without resetting the spinner or showing any snack bar.
  if (!self || self->dismissed_) co_return;
  setLoading(false);
  // On failure the form stays open with its fields, ready to try again.
  if (!saved) {
    ui::showSnackBar(this, {QStringLiteral("Operation failed. Please try again."), kFailureRed, QColor(Qt::white)});
    co_return;
  }
  ui::showSnackBar(this, {editing ? QStringLiteral("Treatment updated successfully")
                                  : QStringLiteral("Treatment added successfully"),
                          kAddTreatmentSuccessGreen, QColor(Qt::white)});
  // On success the form closes through the onCancel callback.
  close();
}
