// A rounded panel: a fill, an optional border and an optional soft shadow
// painted inside its margins. The frame of dialogs, cards and boxes.
#pragma once

#include <QWidget>

#include "ui/theme_binding.h"

namespace ui {

class Card : public QWidget {
  Q_OBJECT
 public:
  // Filled with the theme's surface colour, 16 px corners, no border, no shadow.
  explicit Card(QWidget* parent = nullptr);

  void setCornerRadius(qreal radius);
  void setFill(ThemeColor fill);
  void setFill(const QColor& fill) { setFill(fixedColor(fill)); }
  // Two colours: a gradient from the top-left to the bottom-right corner.
  void setGradient(ThemeColor start, ThemeColor end);
  void setBorder(ThemeColor color, qreal width = 1);
  void setBorder(const QColor& color, qreal width = 1) { setBorder(fixedColor(color), width); }
  // A shadow `blur` px wide beneath the panel; the widget keeps that much room
  // around the panel (its contents margins grow by it).
  void setShadow(ThemeColor color, int blur, QPoint offset = {0, 4});

  QColor fillColor() const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QRectF panelRect() const;

  qreal radius_ = 16;
  ThemeColor fill_;
  ThemeColor gradientEnd_;
  ThemeColor border_;
  qreal borderWidth_ = 0;
  ThemeColor shadow_;
  int blur_ = 0;
  QPoint offset_;
};

}  // namespace ui
