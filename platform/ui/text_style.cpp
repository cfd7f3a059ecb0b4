/*
 * Turns a TextStyle into a QFont in the theme's typeface. Whole sizes become pixel sizes and
 * fractional ones become point sizes.
 */
#include "ui/text_style.h"

#include <cmath>

#include <QGuiApplication>
#include <QScreen>

#include "ui/theme.h"

namespace ui {

QFont fontFor(const TextStyle& style, const QString& family) {
  QFont font;
  const QString face = !family.isEmpty() ? family : Theme::current().fontFamily;
  if (!face.isEmpty()) font.setFamily(face);
  // A size within 1e-6 of a whole number counts as whole, so 14.0000001 gives pixel size 14.
  if (std::abs(style.size - std::round(style.size)) < 1e-6) {
    font.setPixelSize(int(std::round(style.size)));
  } else {
    // setPixelSize takes whole pixels only: go through points at the screen's logical DPI.
    const qreal dpi = qApp && qApp->primaryScreen() ? qApp->primaryScreen()->logicalDotsPerInchY() : 96.0;
    // 13.5 px at 96 DPI gives 13.5 × 72 / 96 = 10.125 pt.
    font.setPointSizeF(style.size * 72.0 / dpi);
  }
  font.setWeight(QFont::Weight(style.weight));
  font.setItalic(style.italic);
  if (style.letterSpacing != 0) font.setLetterSpacing(QFont::AbsoluteSpacing, style.letterSpacing);
  return font;
}

}  // namespace ui
