// The doctor form's photo: a circle of radius 60 in a ring tinted with the
// primary colour, showing a person icon or the picked picture, with a camera
// badge at its lower right; only the badge picks.
#pragma once

#include <functional>

#include <QImage>
#include <QWidget>

namespace ui {
class InkWell;
}

class ProfilePhotoPicker : public QWidget {
  Q_OBJECT
 public:
  static constexpr int kRadius = 60;
  static constexpr int kRing = 4;

  explicit ProfilePhotoPicker(std::function<void()> onPick, QWidget* parent = nullptr);

  // Reads the picture from its local path; one that cannot be read shows the icon.
  void setImagePath(const QString& path);
  bool showsImage() const { return !image_.isNull(); }
  ui::InkWell* badge() const { return badge_; }

  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  QImage image_;
  ui::InkWell* badge_;
};
