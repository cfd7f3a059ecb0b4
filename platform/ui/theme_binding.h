// Re-applying a look whenever the theme changes.
#pragma once

#include <functional>

#include <QColor>

#include "ui/theme.h"

class QObject;

namespace ui {

// A colour taken from the theme in force, e.g. [](const ThemeData& t) { return t.colorScheme.primary; }.
using ThemeColor = std::function<QColor(const ThemeData&)>;

// Runs `apply` with the current theme now and after every theme change, for
// as long as `context` lives.
void bindTheme(QObject* context, std::function<void(const ThemeData&)> apply);

// A fixed colour that ignores the theme.
inline ThemeColor fixedColor(QColor color) {
  return [color](const ThemeData&) { return color; };
}

// `color` with its opacity multiplied by `opacity`.
inline QColor withAlpha(QColor color, qreal opacity) {
  color.setAlphaF(float(color.alphaF() * opacity));
  return color;
}

// Roles of the theme in force.
inline ThemeColor primaryColor() {
  return [](const ThemeData& t) { return t.colorScheme.primary; };
}
inline ThemeColor primaryTextColor() {
  return [](const ThemeData& t) { return t.colorScheme.primaryText; };
}
inline ThemeColor mutedTextColor() {
  return [](const ThemeData& t) { return t.colorScheme.mutedText; };
}
inline ThemeColor primaryIconColor() {
  return [](const ThemeData& t) { return t.colorScheme.primaryIcon; };
}
inline ThemeColor quietIconColor() {
  return [](const ThemeData& t) { return t.colorScheme.quietIcon; };
}
// The label of a main action button, on its fill.
inline ThemeColor mainButtonTextColor() {
  return [](const ThemeData& t) { return t.mainButton.foreground; };
}

inline ThemeColor skyTextColor() {
  return [](const ThemeData& t) { return t.colorScheme.skyText; };
}
// The sky accent at `opacity`, the fill of its tints.
inline ThemeColor skyAt(qreal opacity) {
  return [opacity](const ThemeData& t) { return ui::withAlpha(t.colorScheme.sky, opacity); };
}

// The theme's shade of a status hue for text on its tints, and for a fill
// under white text.
inline ThemeColor tintTextColor(QColor hue) {
  return [hue](const ThemeData& t) { return t.colorScheme.tintText(hue); };
}
inline ThemeColor whiteTextFillColor(QColor hue) {
  return [hue](const ThemeData& t) { return t.colorScheme.whiteTextFill(hue); };
}

// The theme's primary colour at `opacity`.
inline ThemeColor primaryAt(qreal opacity) {
  return [opacity](const ThemeData& t) { return ui::withAlpha(t.colorScheme.primary, opacity); };
}

}  // namespace ui
