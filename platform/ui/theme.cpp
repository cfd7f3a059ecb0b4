/*
 * Holds the process-wide theme. setCurrent stores the data, maps its colour roles onto the
 * application palette through SystemAppearance and applies its typeface. It then emits changed so
 * that bound controls refresh.
 */
#include "ui/theme.h"

#include <QApplication>
#include <QFont>
#include <QPalette>

#include "ui/system_appearance.h"

namespace ui {

Theme& Theme::instance() {
  static Theme* theme = new Theme();
  return *theme;
}

void Theme::setCurrent(const ThemeData& data) {
  data_ = data;
  // Without a QApplication only the data is stored, and changed still fires.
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
    palette.setColor(QPalette::PlaceholderText, c.hintText);
    palette.setColor(QPalette::ToolTipBase, c.inverseSurface);
    palette.setColor(QPalette::ToolTipText, c.onInverseSurface);
    // Setting the palette through SystemAppearance lets it tell this palette from one the platform
    // sets.
    SystemAppearance::instance().setApplicationPalette(palette);
    // An empty family leaves the application font as it was.
    if (!data.fontFamily.isEmpty()) {
      QFont font = QApplication::font();
      font.setFamily(data.fontFamily);
      QApplication::setFont(font);
    }
  }
  emit changed();
}

bool systemPrefersDark() { return SystemAppearance::instance().prefersDark(); }

}  // namespace ui
