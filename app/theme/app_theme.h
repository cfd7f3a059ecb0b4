#pragma once

#include "ui/theme.h"

enum class AppThemeMode;

// The application's two themes, each built once on first use.
class AppTheme {
 public:
  static constexpr unsigned kPrimary = 0xFF7BC9E8;    // sky blue
  static constexpr unsigned kSecondary = 0xFFFFD66B;  // warm yellow
  static constexpr unsigned kSeed = 0xFF7BC9E8;

  static const ui::ThemeData& lightTheme();
  static const ui::ThemeData& darkTheme();
  // The theme holder's mode as the toolkit names it.
  static ui::ThemeMode toolkitMode(AppThemeMode mode);
};
