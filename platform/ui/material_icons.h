// Icons by their Material name, drawn from the Material Icons font.
#pragma once

#include <QColor>
#include <QFont>
#include <QIcon>
#include <QPixmap>
#include <QString>

namespace ui {

class MaterialIcons {
 public:
  MaterialIcons() = delete;

  static QString family();  // "Material Icons"
  // The code point of `name` ("lock", "arrow_back"), 0 when the font has no
  // such icon. The suffixes "_outlined", "_rounded" and "_sharp" fall back to
  // the plain icon, since only the regular style is bundled.
  static char32_t codepoint(QStringView name);
  static bool exists(QStringView name) { return codepoint(name) != 0; }
  // The one-character text to draw with font(); empty for an unknown name.
  static QString glyph(QStringView name);
  static QFont font(int pixelSize);
  // The icon in `color`, `size` logical pixels square, at the device pixel ratio.
  static QPixmap pixmap(QStringView name, const QColor& color, int size, qreal devicePixelRatio = 1.0);
  static QIcon icon(QStringView name, const QColor& color, int size = 24);
};

}  // namespace ui
