// A document slot of the doctor form: tapping anywhere picks a file; once
// one is picked the tile turns green, names the file and offers "Change".
#pragma once

#include <QString>

#include "ui/ink_well.h"

namespace ui {
class IconView;
class TextLabel;
class ElidedLabel;
}  // namespace ui

class UploadTile : public ui::InkWell {
  Q_OBJECT
 public:
  explicit UploadTile(const QString& label, QWidget* parent = nullptr);

  // The picked file's name; an empty name is still a picked file.
  void setFileName(const QString& fileName);
  bool hasFile() const { return picked_; }
  QString fileLine() const;
  QString actionWord() const;

 private:
  void refresh();

  bool picked_ = false;
  QString fileName_;
  ui::IconView* icon_;
  ui::TextLabel* label_;
  ui::ElidedLabel* file_;
  ui::TextLabel* action_;
};
