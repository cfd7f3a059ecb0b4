// The rounded, bordered panel with a soft shadow that a long list stands on.
// It may be as tall as thousands of rows, so it draws only the band being
// painted: a shape of its full height costs far too much to fill on every
// frame.
#pragma once

#include <QPoint>
#include <QWidget>

#include "ui/theme_binding.h"

class ListPanel : public QWidget {
  Q_OBJECT
 public:
  explicit ListPanel(QWidget* parent = nullptr);

  void setCornerRadius(qreal radius);
  void setFill(ui::ThemeColor fill);
  void setBorder(ui::ThemeColor color, qreal width = 1);
  // Stacked translucent outlines `blur` wide around the panel, moved by
  // `offset`; the contents margins become `blur` on each side (set other
  // margins afterwards to give the shadow a different room).
  void setShadow(ui::ThemeColor color, int blur, QPoint offset = {0, 4});

  // The panel itself: the widget less its contents margins.
  QRectF panelRect() const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  qreal radius_ = 24;
  ui::ThemeColor fill_;
  ui::ThemeColor border_;
  qreal borderWidth_ = 0;
  ui::ThemeColor shadow_;
  int blur_ = 0;
  QPoint offset_;
};
