/*
 * Builds the clinic-details form as a card with a fixed header, a scrolling body of six text
 * fields and a row of Cancel and Save buttons. open copies the settings holder's current details
 * into a new dialog. _save turns the field texts into an ordered JSON body, awaits the provider's
 * update, then closes the dialog and reports the result in a snack bar. _isSaving and the Save
 * button's loading look guard against a second save while one is running.
 */
#include "screens/settings/widgets/clinic_details_dialog.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPointer>
#include <QVBoxLayout>

#include "core/providers/settings_provider.h"
#include "state/state_container.h"
#include "ui/modal_dialog.h"
#include "ui/scroll_area.h"
#include "ui/snack_bar.h"
#include "ui/text_button.h"
#include "ui/text_label.h"
#include "widgets/custom_text_field.h"
#include "widgets/primary_button.h"

ClinicDetailsDialog::ClinicDetailsDialog(const ClinicSettings& settings, QWidget* parent) : ui::Card(parent) {
  setObjectName("clinicDetailsDialog");
  setCornerRadius(24);
  setFill([](const ui::ThemeData& t) { return t.colorScheme.surface; });
  // 450 pixels of fields where the window allows; a narrower window gives the
  // dialog its width less the dialog's margins, and the fields follow it.
  setMaximumWidth(kContentWidth + 48);
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->setSpacing(0);

  header_ = new QWidget(this);
  auto* headerRow = new QHBoxLayout(header_);
  headerRow->setContentsMargins(24, 24, 24, 16);
  auto* title = new ui::TextLabel("Edit Clinic Details", {20, QFont::Bold}, {}, header_);
  title->setObjectName("dialogTitle");
  headerRow->addWidget(title);
  outer->addWidget(header_);

  // Created without a parent; the scroll area below takes it as its content.
  body_ = new QWidget();
  auto* column = new QVBoxLayout(body_);
  column->setContentsMargins(24, 0, 24, 8);
  column->setSpacing(12);
  name_ = field("Clinic Name", "business", settings.clinicName(), "clinicNameField");
  address_ = field("Location / Address", "location_on", settings.address(), "addressField");
  phone_ = field("Contact Phone", "phone", settings.phone(), "phoneField");
  email_ = field("Contact Email", "email", settings.email(), "emailField");
  for (QWidget* w : {name_, address_, phone_, email_}) column->addWidget(w);
  auto* hours = new QHBoxLayout();
  hours->setSpacing(12);
  opening_ = field("Opening Time", "access_time", settings.openingTime(), "openingTimeField");
  closing_ = field("Closing Time", "access_time_filled", settings.closingTime(), "closingTimeField");
  // Equal stretch splits the row evenly between opening and closing time.
  hours->addWidget(opening_, 1);
  hours->addWidget(closing_, 1);
  column->addLayout(hours);
  auto* scroll = new ui::ScrollArea(body_, this);
  scroll->setObjectName("clinicDetailsScroll");
  outer->addWidget(scroll, 1);

  actions_ = new QWidget(this);
  auto* actionRow = new QHBoxLayout(actions_);
  actionRow->setContentsMargins(24, 16, 24, 24);
  actionRow->setSpacing(12);
  actionRow->addStretch(1);
  cancel_ = new ui::TextButton("Cancel", {}, {}, actions_);
  cancel_->setObjectName("cancelButton");
  cancel_->setFixedHeight(PrimaryButton::kHeight);
  // Cancel only closes; nothing typed is kept.
  connect(cancel_, &ui::InkWell::clicked, this, [this] { _close(); });
  actionRow->addWidget(cancel_);
  save_ = new PrimaryButton({.label = "Save Details", .onPressed = [this] { _save(); }}, actions_);
  save_->setObjectName("saveDetailsButton");
  save_->setFixedWidth(160);
  actionRow->addWidget(save_);
  outer->addWidget(actions_);
}

void ClinicDetailsDialog::keyPressEvent(QKeyEvent* event) {
  // Enter goes to the Save button first; other keys, and an Enter it does not take, go on to the
  // card.
  if (save_->pressForEnter(event)) return;
  ui::Card::keyPressEvent(event);
}

ui::ModalDialog* ClinicDetailsDialog::open(QWidget* place) {
  // A copy: the open dialog does not follow later changes to the holder.
  const ClinicSettings settings = state::read(settingsProvider).state().settings;
  return ui::ModalDialog::open(place, new ClinicDetailsDialog(settings));
}

nlohmann::ordered_json ClinicDetailsDialog::settingsBody(const QString& clinicName, const QString& address,
                                                         const QString& phone, const QString& email,
                                                         const QString& openingTime, const QString& closingTime) {
  nlohmann::ordered_json body = nlohmann::ordered_json::object();
  // Each value is trimmed, so "  Main St " is sent as "Main St"; ordered_json keeps the keys in
  // the order they are set here.
  body["clinicName"] = clinicName.trimmed().toStdString();
  body["address"] = address.trimmed().toStdString();
  body["phone"] = phone.trimmed().toStdString();
  body["email"] = email.trimmed().toStdString();
  body["openingTime"] = openingTime.trimmed().toStdString();
  body["closingTime"] = closingTime.trimmed().toStdString();
  return body;
}

QSize ClinicDetailsDialog::sizeHint() const {
  // As tall as the whole form, at most 90 % of the window; the fields scroll past that.
  int height = header_->sizeHint().height() + body_->sizeHint().height() + actions_->sizeHint().height() + 4;
  // window() is this widget itself when it has no parent, and then no cap applies; a 700-pixel
  // window caps the height at 630.
  if (const QWidget* w = window(); w && w != this) height = std::min(height, int(w->height() * 0.9));
  return {kContentWidth + 48, height};
}

CustomTextField* ClinicDetailsDialog::field(const QString& label, const QString& icon, const QString& text,
                                            const char* name) {
  auto* f = new CustomTextField({.label = label, .leadingIcon = icon}, body_);
  f->setObjectName(name);
  f->setText(text);
  return f;
}

void ClinicDetailsDialog::_close() {
  // Does nothing when the form is not inside a modal dialog.
  if (auto* dialog = ui::ModalDialog::of(this)) dialog->closeWith();
}

bool ClinicDetailsDialog::_isShown() const {
  const ui::ModalDialog* dialog = ui::ModalDialog::of(this);
  // Shown means inside a dialog that has not been closed yet.
  return dialog && !dialog->isClosed();
}

QCoro::Task<> ClinicDetailsDialog::_save() {
  // One update at a time: presses while it runs are ignored.
  if (_isSaving) co_return;
  _isSaving = true;
  save_->setLoading(true);
  nlohmann::ordered_json body =
      settingsBody(name_->text(), address_->text(), phone_->text(), email_->text(), opening_->text(), closing_->text());
  // Guards the await: the dialog may be deleted while the update runs.
  QPointer<ClinicDetailsDialog> self(this);
  QCoro::Task<bool> updating = state::read(settingsProvider).updateSettings(std::move(body));
  const bool saved = co_await std::move(updating);
  // Closed meanwhile: nothing is shown.
  if (!self || !_isShown()) co_return;
  _isSaving = false;
  save_->setLoading(false);
  // The host is looked up before _close, while the dialog is still placed; the QPointer covers the
  // host going away.
  QPointer<ui::SnackBarHost> snackBars = ui::SnackBarHost::of(this);
  _close();
  if (snackBars) {
    snackBars->showSnackBar(
        {saved ? QStringLiteral("Settings updated successfully!") : QStringLiteral("Failed to update settings")});
  }
}
