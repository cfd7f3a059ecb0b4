/*
 * A calendar card with Cancel and OK buttons, plus a coroutine that shows the card as a modal
 * dialog and awaits its answer. Cancel closes the enclosing ModalDialog with no value. OK, or
 * activating a day, closes it with the selected date. pick turns an invalid result into nullopt
 * and a valid one into a QDate.
 */
#include "widgets/due_date_picker.h"

#include <QCalendarWidget>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "ui/modal_dialog.h"
#include "ui/text_button.h"

DueDatePicker::DueDatePicker(QDate initial, QDate first, QDate last, QWidget* parent) : ui::Card(parent) {
  setObjectName("dueDatePicker");
  setCornerRadius(24);
  setFill([](const ui::ThemeData& t) { return t.colorScheme.surfaceContainerHigh; });
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(20, 20, 20, 12);
  column->setSpacing(12);
  calendar_ = new QCalendarWidget(this);
  calendar_->setObjectName("dueDateCalendar");
  // A fixed locale keeps day and month names in US English, whatever the system locale is.
  calendar_->setLocale(QLocale(QLocale::English, QLocale::UnitedStates));
  calendar_->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
  calendar_->setDateRange(first, last);
  calendar_->setSelectedDate(initial);
  calendar_->setMinimumSize(320, 260);
  column->addWidget(calendar_, 1);

  auto* buttons = new QHBoxLayout();
  buttons->addStretch(1);
  auto* cancel = new ui::TextButton("Cancel", {}, {}, this);
  cancel->setObjectName("dueDateCancel");
  auto* ok = new ui::TextButton("OK", {}, {}, this);
  ok->setObjectName("dueDateOk");
  buttons->addWidget(cancel);
  buttons->addWidget(ok);
  column->addLayout(buttons);

  connect(cancel, &ui::InkWell::clicked, this, [this] {
    // Does nothing when the card is not inside a ModalDialog.
    if (auto* dialog = ui::ModalDialog::of(this)) dialog->closeWith();
  });
  // Shared by OK and by activating a day (double-click or Enter), so both paths close with the
  // same selected date.
  const auto accept = [this] {
    if (auto* dialog = ui::ModalDialog::of(this)) dialog->closeWith(calendar_->selectedDate());
  };
  connect(ok, &ui::InkWell::clicked, this, accept);
  connect(calendar_, &QCalendarWidget::activated, this, accept);
}

QCoro::Task<std::optional<QDate>> DueDatePicker::pick(QWidget* place, QDate initial, QDate first, QDate last) {
  QCoro::Task<QVariant> shown = ui::showDialog(place, new DueDatePicker(initial, first, last));
  const QVariant result = co_await std::move(shown);
  // Cancel closes with no value, which arrives here as an invalid QVariant.
  if (!result.isValid()) co_return std::nullopt;
  co_return result.toDate();
}
