#pragma once

#include "ui/theme.h"

// The application's two themes, each built once on first use.
class AppTheme {
 public:
  static constexpr unsigned kPrimary = 0xFF7BC9E8;    // sky blue
  static constexpr unsigned kSecondary = 0xFFFFD66B;  // warm yellow
  static constexpr unsigned kSeed = 0xFF7BC9E8;

  static const ui::ThemeData& lightTheme();
  static const ui::ThemeData& darkTheme();
};
