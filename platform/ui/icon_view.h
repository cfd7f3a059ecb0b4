// One Material icon by name, painted in a theme colour.
#pragma once

#include <QWidget>

#include "ui/theme_binding.h"

namespace ui {

class IconView : public QWidget {
  Q_OBJECT
 public:
  // `color` defaults to the theme's on-surface colour.
  explicit IconView(const QString& name = {}, int size = 24, ThemeColor color = {}, QWidget* parent = nullptr);

  void setName(const QString& name);
  QString name() const { return name_; }
  void setIconSize(int size);
  int iconSize() const { return size_; }
  void setColor(ThemeColor color);
  void setColor(const QColor& color) { setColor(fixedColor(color)); }
  QColor color() const;

  QSize sizeHint() const override { return {size_, size_}; }
  QSize minimumSizeHint() const override { return sizeHint(); }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QString name_;
  int size_;
  ThemeColor color_;
};

}  // namespace ui
