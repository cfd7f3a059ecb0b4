// The rounded search field of the list pages' headers: a search icon and a
// frameless line edit on the lowest surface colour, 54 px high.
#pragma once

#include "ui/card.h"

class QLineEdit;

class GlassSearchBar : public ui::Card {
  Q_OBJECT
 public:
  static constexpr int kHeight = 54;

  explicit GlassSearchBar(const QString& placeholder = {}, QWidget* parent = nullptr);

  QLineEdit* field() const { return field_; }

 private:
  QLineEdit* field_;
};
