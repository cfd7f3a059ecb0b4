// One entry of a settings section: a tinted icon, a title over a subtitle and
// a trailing view (a switch or a chevron). With a tap action the whole row
// takes taps with its ink; without one it ignores them.
#pragma once

#include <functional>

#include "ui/ink_well.h"

namespace ui {
class ElidedLabel;
class TextLabel;
}  // namespace ui

class SettingsTile : public ui::InkWell {
  Q_OBJECT
 public:
  SettingsTile(const QString& icon, const QString& title, const QString& subtitle, QWidget* trailing,
               std::function<void()> onTap = {}, QWidget* parent = nullptr);

  // A chevron in the theme's outline colour at 50 %.
  static QWidget* chevron();

  void setTitle(const QString& title);
  void setSubtitle(const QString& subtitle);
  QString title() const;
  QString subtitle() const;
  QWidget* trailing() const { return trailing_; }

 private:
  ui::TextLabel* title_;
  ui::ElidedLabel* subtitle_;
  QWidget* trailing_;
};
