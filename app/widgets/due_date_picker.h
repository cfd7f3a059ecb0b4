// A calendar in a dialog: the caller gives the initial day and the range of
// selectable days and gets the picked day, or none when cancelled.
#pragma once

#include <optional>

#include <QDate>
#include <QCoro/QCoroTask>

#include "ui/card.h"

class QCalendarWidget;

class DueDatePicker : public ui::Card {
  Q_OBJECT
 public:
  DueDatePicker(QDate initial, QDate first, QDate last, QWidget* parent = nullptr);

  // Shows the picker over the window holding `place` and waits for it.
  static QCoro::Task<std::optional<QDate>> pick(QWidget* place, QDate initial, QDate first, QDate last);

  QCalendarWidget* calendar() const { return calendar_; }

 private:
  QCalendarWidget* calendar_;
};
