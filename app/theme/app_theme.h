#pragma once

#include <QList>

#include "ui/theme.h"

enum class AppThemeMode;

// The application's two themes, each built once on first use.
class AppTheme {
 public:
  static constexpr unsigned kPrimary = 0xFF7BC9E8;    // sky blue
  static constexpr unsigned kSecondary = 0xFFFFD66B;  // warm yellow
  static constexpr unsigned kSeed = 0xFF7BC9E8;
  static constexpr unsigned kSky = 0xFF0EA5E9;      // accent of ids, counts and today
  static constexpr unsigned kAdAmber = 0xFFF59E0B;  // the advertising badge
  // Contrast of text against what it is drawn on: 4.5:1 below 18.66 px bold
  // or 24 px regular, 3:1 above.
  static constexpr double kBodyTextContrast = 4.5;
  static constexpr double kLargeTextContrast = 3.0;
  // A control's edge, an icon that is its only label, the focus ring.
  static constexpr double kNonTextContrast = 3.0;

  static const ui::ThemeData& lightTheme();
  static const ui::ThemeData& darkTheme();
  // Text in `hue` on each of `fills` (opaque): the hue itself when it reads
  // on all of them, else the nearest shade of it (same hue and saturation,
  // darker on light fills, lighter on dark ones) that does.
  static QColor textShade(const QColor& hue, const QList<QColor>& fills, double ratio = kBodyTextContrast);
  // A fill in `hue` deepened until white text reads on it, also under the
  // white hover and focus ink (12 % at most); the hue itself when it does.
  static QColor fillUnderWhite(const QColor& hue);
  // A fill in `hue` deepened until white text reads on it drawn at `opacity`
  // over each of `below` (opaque); the hue itself when it does.
  static QColor fillUnderWhite(const QColor& hue, qreal opacity, const QList<QColor>& below);
  // WCAG contrast of two opaque colours, 1 to 21.
  static double contrast(const QColor& a, const QColor& b);

  // The theme holder's mode as the toolkit names it.
  static ui::ThemeMode toolkitMode(AppThemeMode mode);
};
