// A time of day in a dialog: the caller gives the initial time and gets the
// picked one, or none when cancelled. The time is typed or stepped with the
// arrow keys; Enter takes it.
#pragma once

#include <optional>

#include <QTime>
#include <QCoro/QCoroTask>

#include "ui/card.h"

class QTimeEdit;

class TimeOfDayPicker : public ui::Card {
  Q_OBJECT
 public:
  explicit TimeOfDayPicker(QTime initial, QWidget* parent = nullptr);

  // Shows the picker over the window holding `place` and waits for it.
  static QCoro::Task<std::optional<QTime>> pick(QWidget* place, QTime initial);

  QTimeEdit* editor() const { return editor_; }

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void accept();

  QTimeEdit* editor_;
};
