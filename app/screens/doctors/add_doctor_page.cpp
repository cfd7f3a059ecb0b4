/*
 * Builds a scrolling card form that creates or edits a doctor. Eight text controllers feed
 * input(), and three picked files come from the platform's file selector. _submit checks the
 * required fields, sends the data through the doctors holder and reports the outcome in a snack
 * bar. In edit mode the controllers start filled from the given DoctorModel. The card's resize
 * events, caught by eventFilter, switch the name/e-mail row and the document tiles between side by
 * side and stacked at kTwoColumnsMin, and setLoading swaps the save label for a spinner while a
 * request runs.
 */
#include "screens/doctors/add_doctor_page.h"

#include <limits>

#include <QBoxLayout>
#include <QEvent>
#include <QGridLayout>
#include <QRegularExpression>
#include <nlohmann/json.hpp>

#include "core/models/record_text.h"
#include "engine_app.h"
#include "screens/doctors/widgets/profile_photo_picker.h"
#include "screens/doctors/widgets/upload_tile.h"
#include "ui/card.h"
#include "ui/icon_button.h"
#include "ui/icon_view.h"
#include "ui/ink_well.h"
#include "ui/progress_indicator.h"
#include "ui/scroll_area.h"
#include "ui/snack_bar.h"
#include "ui/text_controller.h"
#include "ui/text_label.h"
#include "widgets/custom_text_field.h"
#include "widgets/form_heading.h"

namespace {

using Number = decltype(DoctorInput::age)::value_type;

// Messages passed to showSnack; kRequired names exactly the fields _submit checks.
const QString kRequired = QStringLiteral("Please fill in required fields (Name, Email, Password)");
const QString kCreated = QStringLiteral("Doctor profile created successfully");
const QString kUpdated = QStringLiteral("Doctor profile updated successfully");
const QString kAddFailed = QStringLiteral("Failed to add doctor.");
const QString kUpdateFailed = QStringLiteral("Failed to update doctor.");
const QString kFileTooLarge = QStringLiteral("The file is larger than 10 MB");
// Slot keys passed to _pickImage and picked(); any key other than the first two is treated as the
// profile photo.
const QString kDegreeSlot = QStringLiteral("degree");
const QString kNicSlot = QStringLiteral("nic");
const QString kProfileSlot = QStringLiteral("profile");

// Muted text colour resolved against the current theme, shared by the subtitle and the discard
// label.
ui::ThemeColor dimmed() {
  return [](const ui::ThemeData& t) { return t.colorScheme.onSurfaceVariant; };
}

// A caption in capitals with its icon and a rule filling the line.
QWidget* sectionCaption(const QString& title, const QString& icon, QWidget* parent) {
  auto* row = new QWidget(parent);
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(10);
  layout->addWidget(new ui::IconView(icon, 20, ui::primaryIconColor(), row));
  auto* text = new ui::TextLabel(title.toUpper(), {13, QFont::Bold, 1.2}, ui::primaryTextColor(), row);
  text->setObjectName("sectionCaption");
  layout->addWidget(text);
  auto* rule = new QWidget(row);
  rule->setFixedHeight(1);
  rule->setAutoFillBackground(false);
  rule->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  // The rule's colour comes from a style sheet built from the theme's outline colour at 70% alpha.
  ui::bindTheme(rule, [rule](const ui::ThemeData& t) {
    rule->setStyleSheet(u"background: "_qs + ui::withAlpha(t.colorScheme.outlineVariant, 0.7).name(QColor::HexArgb));
  });
  // A plain QWidget paints its style-sheet background only with this attribute set.
  rule->setAttribute(Qt::WA_StyledBackground);
  layout->addWidget(rule, 1, Qt::AlignVCenter);
  return row;
}

// One labelled field bound to a controller; the object name lets the field be looked up by name.
CustomTextField* field(QWidget* parent, const char* name, const QString& label, const QString& hint,
                       const QString& icon, ui::TextController* controller,
                       CustomTextField::KeyboardType type = CustomTextField::KeyboardType::Text,
                       bool isPassword = false) {
  auto* f = new CustomTextField({.label = label,
                                 .hint = hint,
                                 .leadingIcon = icon,
                                 .isPassword = isPassword,
                                 .controller = controller,
                                 .keyboardType = type},
                                parent);
  f->setObjectName(QString::fromLatin1(name));
  return f;
}

// Two widgets sharing one row with equal stretch, 20 pixels apart.
QHBoxLayout* pair(QWidget* first, QWidget* second) {
  auto* row = new QHBoxLayout();
  row->setSpacing(20);
  row->addWidget(first, 1);
  row->addWidget(second, 1);
  return row;
}

// An absent number becomes empty text, so an edit form leaves optional numeric fields blank
// instead of showing 0.
template <class T>
QString numberText(const std::optional<T>& value) {
  return value ? QString::number(*value) : QString();
}

// The platform's picker, asked for one image (not a coroutine: no literals in a frame).
QCoro::Task<engine::MethodResult> askPicker() {
  return engine::invoke(engine::channels::kFileSelector, "pickImage", nlohmann::ordered_json::object());
}

}  // namespace

// The controllers are children of the page and live as long as it does. In edit mode they start
// from the doctor's values, while the password field stays empty.
AddDoctorPage::AddDoctorPage(std::function<void()> onCancel, std::optional<DoctorModel> doctor, QWidget* parent)
    : QWidget(parent), onCancel_(std::move(onCancel)), doctor_(std::move(doctor)) {
  setObjectName("addDoctorPage");
  _nameController = new ui::TextController(this);
  _emailController = new ui::TextController(this);
  _passwordController = new ui::TextController(this);
  _ageController = new ui::TextController(this);
  _degreeController = new ui::TextController(this);
  _experienceController = new ui::TextController(this);
  _feeController = new ui::TextController(this);
  _phoneController = new ui::TextController(this);
  if (doctor_) {
    _nameController->setText(doctor_->name());
    _emailController->setText(doctor_->email());
    _ageController->setText(numberText(doctor_->age()));
    _degreeController->setText(doctor_->degree().value_or(QString()));
    _experienceController->setText(numberText(doctor_->experience()));
    _feeController->setText(numberText(doctor_->consultationFee()));
    _phoneController->setText(doctor_->phoneNumber().value_or(QString()));
  }

  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  // The stretch under the card keeps it at its natural height in a tall window; the body is what
  // the scroll area moves.
  auto* body = new QWidget();
  auto* bodyLayout = new QVBoxLayout(body);
  bodyLayout->setContentsMargins(0, 0, 0, 0);
  auto* card = new ui::Card(body);
  card_ = card;
  card->setCornerRadius(24);
  card->setFill([](const ui::ThemeData& t) { return t.colorScheme.surface; });
  card->setBorder([](const ui::ThemeData& t) { return ui::withAlpha(t.colorScheme.outlineVariant, 0.5); });
  card->setShadow([](const ui::ThemeData& t) { return ui::withAlpha(t.colorScheme.shadow, 0.06); }, 16, {0, 8});
  bodyLayout->addWidget(card);
  bodyLayout->addStretch(1);
  auto* scroll = new ui::ScrollArea(body, this);
  outer->addWidget(scroll);

  auto* column = new QVBoxLayout(card);
  // The card's own margins plus 32 on each side; eventFilter subtracts these same margins when it
  // measures the usable width.
  column->setContentsMargins(card->contentsMargins() + QMargins(32, 32, 32, 32));
  column->setSpacing(0);

  // The heading.
  auto* heading = new FormHeading(
      {.icon = u"add_moderator"_qs,
       .title = doctor_ ? u"Edit Doctor Details"_qs : u"Register New Doctor"_qs,
       .subtitle = doctor_ ? u"Update information for "_qs + record_text::withDoctorTitle(doctor_->name())
                           : u"Create a professional profile for the new medical staff"_qs,
       .subtitleColor = dimmed()},
      card);
  // Both the heading's close button and Discard only call onCancel_, and nothing entered is kept.
  ui::IconButton* close = heading->closeButton();
  close->setObjectName("formClose");
  close->setFill([](const ui::ThemeData& t) { return ui::withAlpha(t.colorScheme.onSurface, 0.06); });
  connect(close, &ui::InkWell::clicked, this, [this] {
    if (onCancel_) onCancel_();
  });
  column->addWidget(heading);
  column->addSpacing(40);

  // Basic details.
  column->addWidget(sectionCaption(u"Basic Details"_qs, u"person"_qs, card));
  column->addSpacing(28);
  // Each picker entry point starts _pickImage with its slot; the returned task is not awaited
  // here.
  photo_ = new ProfilePhotoPicker([this] { _pickImage(kProfileSlot); }, card);
  column->addWidget(photo_, 0, Qt::AlignHCenter);
  column->addSpacing(32);
  auto* nameEmail = new QWidget(card);
  // A QBoxLayout rather than a fixed horizontal one, so applyColumns can turn it into a column on
  // a narrow card.
  nameEmailRow_ = new QBoxLayout(QBoxLayout::LeftToRight, nameEmail);
  nameEmailRow_->setContentsMargins(0, 0, 0, 0);
  nameEmailRow_->setSpacing(20);
  nameEmailRow_->addWidget(
      field(card, "nameField", u"Full Name"_qs, u"Dr. Sarah Ahmed"_qs, u"person"_qs, _nameController), 1);
  nameEmailRow_->addWidget(field(card, "emailField", u"Email Address"_qs, u"doctor@clinic.com"_qs, u"email"_qs,
                                 _emailController, CustomTextField::KeyboardType::EmailAddress),
                           1);
  column->addWidget(nameEmail);
  column->addSpacing(20);
  column->addLayout(pair(field(card, "passwordField", u"Password"_qs, u"••••••••"_qs, u"lock"_qs, _passwordController,
                               CustomTextField::KeyboardType::Text, true),
                         field(card, "ageField", u"Age"_qs, u"e.g. 35"_qs, u"calendar_today"_qs, _ageController,
                               CustomTextField::KeyboardType::Number)));
  column->addSpacing(20);
  column->addWidget(field(card, "phoneField", u"Phone Number"_qs, u"+92 300 1234567"_qs, u"phone"_qs, _phoneController,
                          CustomTextField::KeyboardType::Phone));
  column->addSpacing(40);

  // Professional specs.
  column->addWidget(sectionCaption(u"Professional Specs"_qs, u"workspace_premium"_qs, card));
  column->addSpacing(24);
  column->addLayout(
      pair(field(card, "degreeField", u"Degree"_qs, u"e.g. MBBS, FCPS"_qs, u"school"_qs, _degreeController),
           field(card, "experienceField", u"Experience"_qs, u"Years"_qs, u"work_history"_qs, _experienceController,
                 CustomTextField::KeyboardType::Number)));
  column->addSpacing(20);
  column->addWidget(field(card, "feeField", u"Consultation Fee"_qs, u"Amount in Rs."_qs, u"payments"_qs, _feeController,
                          CustomTextField::KeyboardType::Number));
  column->addSpacing(40);

  // Verification documents.
  column->addWidget(sectionCaption(u"Verification Documents"_qs, u"badge"_qs, card));
  column->addSpacing(24);
  auto* tiles = new QWidget(card);
  tilesRow_ = new QBoxLayout(QBoxLayout::LeftToRight, tiles);
  tilesRow_->setContentsMargins(0, 0, 0, 0);
  tilesRow_->setSpacing(20);
  degreeTile_ = new UploadTile(u"Degree Certificate"_qs, tiles);
  degreeTile_->setObjectName("degreeTile");
  nicTile_ = new UploadTile(u"NIC Verification"_qs, tiles);
  nicTile_->setObjectName("nicTile");
  tilesRow_->addWidget(degreeTile_, 1);
  tilesRow_->addWidget(nicTile_, 1);
  connect(degreeTile_, &ui::InkWell::clicked, this, [this] { _pickImage(kDegreeSlot); });
  connect(nicTile_, &ui::InkWell::clicked, this, [this] { _pickImage(kNicSlot); });
  column->addWidget(tiles);
  column->addSpacing(48);

  // The actions.
  auto* actions = new QHBoxLayout();
  actions->setSpacing(16);
  actions->addStretch(1);
  auto* discard = new ui::InkWell(card);
  discard->setObjectName("discardButton");
  discard->setCornerRadius(12);
  discard->setBorder([](const ui::ThemeData& t) { return ui::withAlpha(t.colorScheme.outline, 0.5); }, 1);
  discard->setFixedHeight(52);
  auto* discardLayout = new QHBoxLayout(discard);
  discardLayout->setContentsMargins(24, 0, 24, 0);
  discardLayout->addWidget(new ui::TextLabel(u"Discard Changes"_qs, {15, QFont::DemiBold}, dimmed(), discard));
  connect(discard, &ui::InkWell::clicked, this, [this] {
    if (onCancel_) onCancel_();
  });
  actions->addWidget(discard);

  saveButton_ = new ui::InkWell(card);
  saveButton_->setObjectName("saveButton");
  saveButton_->setCornerRadius(12);
  saveButton_->setInkColor(QColor(Qt::white));
  saveButton_->setFixedHeight(52);
  saveButton_->setMinimumWidth(200);
  // The label and the spinner share grid cell (0,0) and setLoading shows one at a time, so the
  // button keeps its size while busy.
  auto* saveLayout = new QGridLayout(saveButton_);
  saveLayout->setContentsMargins(28, 0, 28, 0);
  saveLabel_ = new ui::TextLabel(u"Save Doctor Profile"_qs, {15, QFont::Bold}, ui::mainButtonTextColor(), saveButton_);
  saveSpinner_ = new ui::CircularProgressIndicator(saveButton_, 24, 2.0);
  ui::bindTheme(saveSpinner_, [this](const ui::ThemeData& t) { saveSpinner_->setColor(t.mainButton.foreground); });
  saveLayout->addWidget(saveLabel_, 0, 0, Qt::AlignCenter);
  saveLayout->addWidget(saveSpinner_, 0, 0, Qt::AlignCenter);
  connect(saveButton_, &ui::InkWell::clicked, this, [this] { _submit(); });
  actions->addWidget(saveButton_);
  column->addLayout(actions);
  // Sets the initial fill and hides the spinner, through the same path that later shows the busy
  // state.
  setLoading(false);
  // Width decisions follow the card rather than the page, because the card's padding decides the
  // usable width.
  card_->installEventFilter(this);
}

AddDoctorPage::~AddDoctorPage() = default;

// After trimming, the pattern admits only an optional sign and digits: " 35 " gives 35 and "+7"
// gives 7, while "3.5" or "35 years" give nothing. A digit string too long for qlonglong fails
// toLongLong's ok flag, and any value outside Number's range is rejected as well.
std::optional<std::int64_t> AddDoctorPage::parseNumber(const QString& text) {
  static const QRegularExpression whole(QStringLiteral("^[+-]?[0-9]+$"));
  const QString trimmed = text.trimmed();
  if (!whole.match(trimmed).hasMatch()) return std::nullopt;
  bool ok = false;
  const qlonglong value = trimmed.toLongLong(&ok);
  if (!ok || value < std::numeric_limits<Number>::min() || value > std::numeric_limits<Number>::max()) {
    return std::nullopt;
  }
  return value;
}

// Maps a short field key such as "age" to its controller; an unknown key gives nullptr.
ui::TextController* AddDoctorPage::controller(const char* name) const {
  const QString key = QString::fromLatin1(name);
  if (key == u"name") return _nameController;
  if (key == u"email") return _emailController;
  if (key == u"password") return _passwordController;
  if (key == u"age") return _ageController;
  if (key == u"degree") return _degreeController;
  if (key == u"experience") return _experienceController;
  if (key == u"fee") return _feeController;
  if (key == u"phone") return _phoneController;
  return nullptr;
}

// Any slot other than degree or nic reads the profile photo.
const std::optional<PickedFile>& AddDoctorPage::picked(const QString& slot) const {
  if (slot == kDegreeSlot) return _degreeImage;
  if (slot == kNicSlot) return _nicImage;
  return _profileImage;
}

bool AddDoctorPage::eventFilter(QObject* watched, QEvent* event) {
  if (watched == card_ && event->type() == QEvent::Resize) {
    // The sections' width: the card's inside, less its padding.
    const QMargins padding = card_->layout()->contentsMargins();
    // Example: if the padding totals 64 pixels across, a 640-wide card leaves 576, which is under
    // kTwoColumnsMin, so the rows stack.
    applyColumns(card_->width() - padding.left() - padding.right());
  }
  // The event is never consumed, so the card still handles its own resize.
  return QWidget::eventFilter(watched, event);
}

void AddDoctorPage::applyColumns(int available) {
  // A width of zero or less comes before layout and is ignored, so the form is not stacked for a
  // moment.
  if (available <= 0) return;
  const bool two = available >= kTwoColumnsMin;
  // twoColumns_ starts true, so nothing changes until the width first drops below kTwoColumnsMin;
  // after that, only crossings of the threshold re-lay the rows.
  if (two == twoColumns_) return;
  twoColumns_ = two;
  nameEmailRow_->setDirection(two ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
  tilesRow_->setDirection(two ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
  // Stacked tiles sit closer together (16) than side-by-side ones (20).
  tilesRow_->setSpacing(two ? 20 : 16);
}

void AddDoctorPage::setLoading(bool loading) {
  _isLoading = loading;
  saveLabel_->setVisible(!loading);
  saveSpinner_->setVisible(loading);
  // With interaction off, a second press cannot reach _submit while the first request runs; the
  // dimmed primary fill shows that state.
  saveButton_->setInteractive(!loading);
  saveButton_->setFill(
      loading ? ui::ThemeColor([](const ui::ThemeData& t) { return ui::withAlpha(t.colorScheme.primary, 0.6); })
              : ui::primaryColor());
}

void AddDoctorPage::showSnack(const QString& message) {
  // Each message stays up for kSnackMs.
  ui::showSnackBar(this, ui::SnackBarOptions{.message = message, .durationMs = kSnackMs});
}

// Text fields are copied as typed. Numeric fields go through parseNumber, so unreadable text such
// as "abc" for age is sent as no age rather than rejected. The three picked files are copied as
// they stand and are absent if never chosen.
DoctorInput AddDoctorPage::input() const {
  DoctorInput in;
  in.name = _nameController->text();
  in.email = _emailController->text();
  in.password = _passwordController->text();
  in.phoneNumber = _phoneController->text();
  in.degree = _degreeController->text();
  in.age = parseNumber(_ageController->text());
  in.experience = parseNumber(_experienceController->text());
  in.consultationFee = parseNumber(_feeController->text());
  in.degreeImage = _degreeImage;
  in.nicImage = _nicImage;
  in.profileImage = _profileImage;
  return in;
}

// slot is taken by value so it survives in the coroutine frame across the await.
QCoro::Task<> AddDoctorPage::_pickImage(QString slot) {
  // The page can be destroyed while the picker is open; self then turns null and the result is
  // dropped.
  QPointer<AddDoctorPage> self(this);
  const engine::MethodResult result = co_await askPicker();
  // A failed call, a cancelled pick or a reply that is not an object changes nothing.
  if (!self || !result.ok() || !result.value.is_object()) co_return;
  const auto path = result.value.find("path");
  // Only a string path is required; a missing or non-string name leaves the file name empty.
  if (path == result.value.end() || !path->is_string()) co_return;
  const auto name = result.value.find("name");
  PickedFile file{
      QString::fromStdString(path->get<std::string>()),
      name != result.value.end() && name->is_string() ? QString::fromStdString(name->get<std::string>()) : QString()};
  // The document tiles show the file's name, while the photo picker gets its path.
  if (slot == kDegreeSlot) {
    _degreeImage = file;
    degreeTile_->setFileName(file.name);
  } else if (slot == kNicSlot) {
    _nicImage = file;
    nicTile_->setFileName(file.name);
  } else {
    _profileImage = file;
    photo_->setImagePath(file.path);
  }
}

QCoro::Task<> AddDoctorPage::_submit() {
  if (_isLoading) co_return;  // one press, one request
  // Edit mode only asks for name and e-mail; a new doctor also needs a password.
  const bool edit = doctor_.has_value();
  if (_nameController->text().isEmpty() || _emailController->text().isEmpty() ||
      (!edit && _passwordController->text().isEmpty())) {
    showSnack(kRequired);
    co_return;
  }
  setLoading(true);
  QPointer<AddDoctorPage> self(this);
  DoctorsNotifier& holder = state::read(doctorsProvider);
  DoctorInput doctor = input();
  // Starts as Failed, so a result that is never assigned is reported as a failure.
  DoctorSave saved = DoctorSave::Failed;
  if (edit) {
    // An empty password is left out of the update: the stored one stays.
    saved = co_await holder.updateDoctor(doctor_->id(), std::move(doctor));
  } else {
    saved = co_await holder.addDoctor(std::move(doctor));
  }
  // Closed meanwhile: the result is dropped.
  if (!self || self->isHidden()) co_return;
  // Reached only while the page is still shown, so the label replaces the spinner before any
  // message appears.
  setLoading(false);
  switch (saved) {
    case DoctorSave::Saved:
      // On success the message is shown first, and then onCancel_ closes the form.
      showSnack(edit ? kUpdated : kCreated);
      if (onCancel_) onCancel_();
      break;
    // A file that is too large gets the same text whether adding or editing.
    case DoctorSave::FileTooLarge: showSnack(kFileTooLarge); break;
    case DoctorSave::Failed: showSnack(edit ? kUpdateFailed : kAddFailed); break;
  }
}
