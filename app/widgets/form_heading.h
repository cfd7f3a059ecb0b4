// The heading of an add/edit form: an icon badge, a bold title over a
// dimmed subtitle, and a round close button at the right.
#pragma once

#include <QWidget>

#include "ui/theme_binding.h"

namespace ui {
class IconButton;
class TextLabel;
}  // namespace ui

class FormHeading : public QWidget {
  Q_OBJECT
 public:
  struct Params {
    QString icon;
    QString title;
    QString subtitle;
    ui::ThemeColor subtitleColor;
    // The badge's icon and tint; the primary when unset.
    ui::ThemeColor accent = {};
    // The smaller heading of a dialog card (48 px badge, 20 px title).
    bool compact = false;
  };

  explicit FormHeading(Params params, QWidget* parent = nullptr);

  ui::TextLabel* titleLabel() const { return title_; }
  ui::TextLabel* subtitleLabel() const { return subtitle_; }
  // Its look beyond the round shape (fill, ink, name) is the form's.
  ui::IconButton* closeButton() const { return close_; }

 private:
  ui::TextLabel* title_;
  ui::TextLabel* subtitle_;
  ui::IconButton* close_;
};
