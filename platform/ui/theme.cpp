#include "ui/theme.h"

#include <QApplication>
#include <QFont>
#include <QPalette>

namespace ui {

namespace {
// The platform's own palette, taken before the first theme replaces it.
bool g_systemDarkKnown = false;
bool g_systemDark = false;

void noteSystemPalette() {
  if (g_systemDarkKnown || !qApp) return;
  g_systemDark = QGuiApplication::palette().color(QPalette::Window).lightness() < 128;
  g_systemDarkKnown = true;
}
}  // namespace

Theme& Theme::instance() {
  static Theme* theme = new Theme();
  return *theme;
}

void Theme::setCurrent(const ThemeData& data) {
  data_ = data;
  noteSystemPalette();
  if (qApp) {
    const ColorScheme& c = data.colorScheme;
    QPalette palette;
    palette.setColor(QPalette::Window, c.background);
    palette.setColor(QPalette::WindowText, c.onBackground);
    palette.setColor(QPalette::Base, c.surface);
    palette.setColor(QPalette::AlternateBase, c.surfaceContainer);
    palette.setColor(QPalette::Text, c.onSurface);
    palette.setColor(QPalette::Button, c.surface);
    palette.setColor(QPalette::ButtonText, c.onSurface);
    palette.setColor(QPalette::Highlight, c.primary);
    palette.setColor(QPalette::HighlightedText, c.onPrimary);
    palette.setColor(QPalette::PlaceholderText, c.onSurfaceVariant);
    palette.setColor(QPalette::ToolTipBase, c.inverseSurface);
    palette.setColor(QPalette::ToolTipText, c.onInverseSurface);
    QApplication::setPalette(palette);
    if (!data.fontFamily.isEmpty()) {
      QFont font = QApplication::font();
      font.setFamily(data.fontFamily);
      QApplication::setFont(font);
    }
  }
  emit changed();
}

bool systemPrefersDark() {
  // Qt 6.4 has no colour-scheme hint: judge by the platform's own palette.
  noteSystemPalette();
  return g_systemDark;
}

}  // namespace ui
