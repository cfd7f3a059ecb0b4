/*
 * A card that holds a time field and Cancel and OK buttons, shown as a modal dialog by pick. OK, a
 * plain Enter and accept close the dialog with the field's time. Cancel calls closeWith with no
 * value. pick awaits the dialog and returns nullopt for any result that is not a valid QVariant.
 * The card finds its dialog with ModalDialog::of, so the buttons do nothing unless it sits in one.
 */
#include "screens/appointments/widgets/time_of_day_picker.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QTimeEdit>
#include <QVBoxLayout>

#include "ui/form_focus.h"
#include "ui/modal_dialog.h"
#include "ui/text_button.h"
#include "ui/text_label.h"

TimeOfDayPicker::TimeOfDayPicker(QTime initial, QWidget* parent) : ui::Card(parent) {
  setObjectName("timeOfDayPicker");
  setCornerRadius(24);
  setFill([](const ui::ThemeData& t) { return t.colorScheme.surfaceContainerHigh; });
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(24, 20, 24, 12);
  column->setSpacing(16);
  column->addWidget(new ui::TextLabel(
      "Select time", {13, QFont::Medium}, [](const ui::ThemeData& t) { return t.colorScheme.onSurfaceVariant; }, this));
  editor_ = new QTimeEdit(initial, this);
  editor_->setObjectName("timeOfDayEditor");
  // A fixed US English locale with this format always shows a 12-hour time with an AM/PM marker,
  // whatever the system locale.
  editor_->setLocale(QLocale(QLocale::English, QLocale::UnitedStates));
  editor_->setDisplayFormat("hh:mm AP");
  // Stepping a section past its end wraps it around to the other end.
  editor_->setWrapping(true);
  editor_->setMinimumSize(240, 56);
  editor_->setFont(ui::fontFor({28, QFont::Medium}));
  column->addWidget(editor_);

  auto* buttons = new QHBoxLayout();
  buttons->addStretch(1);
  auto* cancel = new ui::TextButton("Cancel", {}, {}, this);
  cancel->setObjectName("timeOfDayCancel");
  auto* ok = new ui::TextButton("OK", {}, {}, this);
  ok->setObjectName("timeOfDayOk");
  buttons->addWidget(cancel);
  buttons->addWidget(ok);
  column->addLayout(buttons);

  connect(cancel, &ui::InkWell::clicked, this, [this] {
    // Outside a dialog, Cancel does nothing.
    if (auto* dialog = ui::ModalDialog::of(this)) dialog->closeWith();
  });
  connect(ok, &ui::InkWell::clicked, this, &TimeOfDayPicker::accept);
}

void TimeOfDayPicker::accept() {
  if (auto* dialog = ui::ModalDialog::of(this)) dialog->closeWith(editor_->time());
}

void TimeOfDayPicker::keyPressEvent(QKeyEvent* event) {
  // The time field leaves Enter to its parent once it has taken what was typed.
  if (ui::isPlainEnter(event)) {
    accept();
    return;
  }
  ui::Card::keyPressEvent(event);
}

QCoro::Task<std::optional<QTime>> TimeOfDayPicker::pick(QWidget* place, QTime initial) {
  // The dialog is given the new picker, and its result is awaited.
  QCoro::Task<QVariant> shown = ui::showDialog(place, new TimeOfDayPicker(initial));
  const QVariant result = co_await std::move(shown);
  // Cancel leaves the result invalid, so it comes back as nullopt.
  if (!result.isValid()) co_return std::nullopt;
  co_return result.toTime();
}
