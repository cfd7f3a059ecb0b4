// A tappable area: hover tint, a press ripple from the pointer, a hand cursor,
// and `clicked` on a release inside (or Space / Enter when focused, which a
// ring in the theme's focus colour shows). Children
// laid out inside it are drawn over the ink.
#pragma once

#include <QWidget>

#include "ui/theme_binding.h"

class QPainter;
class QVariantAnimation;

namespace ui {

class InkWell : public QWidget {
  Q_OBJECT
 public:
  static constexpr qreal kStadium = -1;  // corner radius of half the height
  static constexpr qreal kFocusRingWidth = 2;

  explicit InkWell(QWidget* parent = nullptr);

  void setCornerRadius(qreal radius);
  qreal cornerRadius() const { return radius_; }
  // Background under the ink; none unless set.
  void setFill(ThemeColor fill);
  void setFill(const QColor& fill) { setFill(fixedColor(fill)); }
  void setBorder(ThemeColor color, qreal width = 1);
  void setBorder(const QColor& color, qreal width = 1) { setBorder(fixedColor(color), width); }
  // The colour of hover (8 %) and press (12 %) ink; the theme's on-surface
  // colour unless set.
  void setInkColor(ThemeColor color);
  void setInkColor(const QColor& color) { setInkColor(fixedColor(color)); }
  // An inactive well shows no ink, no hand cursor and sends nothing.
  void setInteractive(bool interactive);
  bool isInteractive() const { return interactive_; }

  bool isHovered() const { return hovered_; }
  // Whether the focus ring shows.
  bool showsFocus() const { return interactive_ && keyboardFocus_; }
  bool isPressed() const { return pressed_; }

 signals:
  void clicked();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

  // The shape the fill, border and ink follow.
  QPainterPath shape() const;

 private:
  void paintFocusRing(QPainter& p) const;

  qreal radius_ = 0;
  ThemeColor fill_;
  ThemeColor border_;
  qreal borderWidth_ = 0;
  ThemeColor ink_;
  bool interactive_ = true;
  bool hovered_ = false;
  bool pressed_ = false;
  bool keyboardFocus_ = false;
  QPointF rippleCentre_;
  qreal rippleProgress_ = 0;  // 0..1 growth
  qreal rippleOpacity_ = 0;   // 0..1
  QVariantAnimation* grow_;
  QVariantAnimation* fade_;
};

}  // namespace ui
