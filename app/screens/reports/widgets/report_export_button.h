// "Download Full Report" on indigo; while an export runs it shows a white
// spinner and "Exporting...", fades to 70 % (of a shade deep enough for the
// white label) and takes no presses.
#pragma once

#include "ui/card.h"

namespace ui {
class CircularProgressIndicator;
class IconView;
class InkWell;
class TextLabel;
}  // namespace ui

class ReportExportButton : public ui::Card {
  Q_OBJECT
 public:
  static constexpr unsigned kIndigo = 0xFF6366F1;

  explicit ReportExportButton(QWidget* parent = nullptr);

  void setExporting(bool exporting);
  bool isExporting() const { return exporting_; }
  QString label() const;
  ui::InkWell* button() const { return button_; }

 signals:
  void pressed();

 private:
  bool exporting_ = false;
  ui::InkWell* button_;
  ui::IconView* icon_;
  ui::CircularProgressIndicator* spinner_;
  ui::TextLabel* label_;
};
