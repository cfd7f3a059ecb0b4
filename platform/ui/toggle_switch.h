// An on/off switch whose thumb slides (and grows) over 200 ms.
#pragma once

#include <QWidget>

#include "ui/theme_binding.h"

class QVariantAnimation;

namespace ui {

class ToggleSwitch : public QWidget {
  Q_OBJECT
 public:
  static constexpr int kAnimationMs = 200;

  explicit ToggleSwitch(bool checked = false, QWidget* parent = nullptr);

  bool isChecked() const { return checked_; }
  // Sets the value without `toggled`; the thumb slides unless `animate` is false.
  void setChecked(bool checked, bool animate = true);
  // The track colour when on; the theme's primary colour unless set.
  void setActiveColor(ThemeColor color);
  // The thumb's colour when on (the theme's on-primary colour unless set); the
  // track when on is then that colour at half strength, unless setActiveColor gave one.
  void setActiveThumbColor(ThemeColor color);
  // 0 (off) .. 1 (on), for the thumb's position.
  qreal position() const { return position_; }

  QSize sizeHint() const override { return {52, 32}; }
  QSize minimumSizeHint() const override { return sizeHint(); }

 signals:
  // The user changed it (click, Space); carries the new value.
  void toggled(bool checked);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;

 private:
  void flip();

  bool checked_;
  bool hovered_ = false;
  qreal position_;
  ThemeColor active_;
  ThemeColor activeThumb_;
  QVariantAnimation* slide_;
};

}  // namespace ui
