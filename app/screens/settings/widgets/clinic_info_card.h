// One line of the clinic's details: an icon, a small label over the value.
#pragma once

#include "ui/card.h"

namespace ui {
class TextLabel;
}

class ClinicInfoCard : public ui::Card {
  Q_OBJECT
 public:
  ClinicInfoCard(const QString& label, const QString& value, const QString& icon, QWidget* parent = nullptr);

  void setValue(const QString& value);
  QString label() const;
  QString value() const;

 private:
  ui::TextLabel* label_;
  ui::TextLabel* value_;
};
