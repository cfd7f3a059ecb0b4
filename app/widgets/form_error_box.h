// The red-outlined box with an error icon and a message, above a form.
#pragma once

#include "ui/card.h"

namespace ui {
class TextLabel;
}

class FormErrorBox : public ui::Card {
  Q_OBJECT
 public:
  static constexpr unsigned kRed = 0xFFF44336;

  explicit FormErrorBox(QWidget* parent = nullptr);

  // Shows the box with `message`; an empty one hides it.
  void showMessage(const QString& message);
  QString message() const;

 private:
  ui::TextLabel* text_;
};
