/*
 * A fixed-size widget that draws one Material icon glyph from the icon font in a theme colour. It
 * is transparent to the mouse, so clicks reach the widget beneath, such as an InkWell. It repaints
 * on each theme change so the colour function is evaluated again.
 */
#include "ui/icon_view.h"

#include <QPainter>

#include "ui/material_icons.h"

namespace ui {

IconView::IconView(const QString& name, int size, ThemeColor color, QWidget* parent)
    : QWidget(parent), name_(name), size_(size), color_(std::move(color)) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setFixedSize(size_, size_);
  connect(&Theme::instance(), &Theme::changed, this, qOverload<>(&QWidget::update));
}

void IconView::setName(const QString& name) {
  if (name == name_) return;
  name_ = name;
  update();
}

void IconView::setIconSize(int size) {
  size_ = size;
  // The fixed size follows the icon size, keeping the geometry equal to sizeHint.
  setFixedSize(size_, size_);
  update();
}

void IconView::setColor(ThemeColor color) {
  color_ = std::move(color);
  update();
}

QColor IconView::color() const {
  const ThemeData& theme = Theme::current();
  return color_ ? color_(theme) : theme.colorScheme.onSurface;
}

void IconView::paintEvent(QPaintEvent*) {
  const QString glyph = MaterialIcons::glyph(name_);
  // A name with no glyph paints nothing.
  if (glyph.isEmpty()) return;
  QPainter p(this);
  p.setRenderHint(QPainter::TextAntialiasing);
  p.setFont(MaterialIcons::font(size_));
  p.setPen(color());
  p.drawText(QRectF(rect()), Qt::AlignCenter, glyph);
}

}  // namespace ui
