// The full-width main action of a form; a white spinner replaces the label
// while the form is busy, and presses are ignored then.
#pragma once

#include <functional>
#include <optional>

#include <QColor>

#include "ui/ink_well.h"

class QKeyEvent;

namespace ui {
class CircularProgressIndicator;
class TextLabel;
}  // namespace ui

class PrimaryButton : public ui::InkWell {
  Q_OBJECT
 public:
  struct Params {
    QString label;
    std::function<void()> onPressed;  // none: disabled
    bool isLoading = false;
    std::optional<QColor> color;  // the theme's primary colour when absent
  };

  static constexpr int kHeight = 52;

  explicit PrimaryButton(Params params, QWidget* parent = nullptr);

  void setLoading(bool isLoading);
  bool isLoading() const { return params_.isLoading; }
  void setOnPressed(std::function<void()> onPressed);
  QString label() const { return params_.label; }
  void setColor(std::optional<QColor> color);
  // Whether a press runs the action now.
  bool isActive() const { return params_.onPressed && !params_.isLoading; }
  // What a press does: runs the action unless the button is disabled or busy.
  void press();
  // Presses the shown button for a plain Enter that a field of its form left
  // to the form (a single-line field or a closed picker does); gives whether
  // the key was Enter, which it then takes.
  bool pressForEnter(QKeyEvent* event);
  // The background as painted now (the disabled colour when not active).
  QColor backgroundColor() const;

 private:
  void refresh();

  Params params_;
  ui::TextLabel* text_;
  ui::CircularProgressIndicator* spinner_;
};
