// Fonts in logical pixels, in the theme's typeface.
#pragma once

#include <QFont>

namespace ui {

struct TextStyle {
  qreal size = 14;             // logical pixels; fractions are kept
  int weight = QFont::Normal;  // 300 light ... 800 extra bold
  qreal letterSpacing = 0;     // logical pixels between letters
  bool italic = false;
};

// The theme's typeface (or `family` when given) at `style`.
QFont fontFor(const TextStyle& style, const QString& family = {});

}  // namespace ui
