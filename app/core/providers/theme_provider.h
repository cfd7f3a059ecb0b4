#pragma once

#include <QCoro/QCoroTask>

#include "state/state_container.h"

// Stored as its number. The root view maps it to the toolkit's mode.
enum class AppThemeMode { System, Light, Dark };

// The theme mode: system until a stored choice has been read.
class ThemeNotifier : public state::StateNotifier<AppThemeMode> {
  Q_OBJECT
 public:
  explicit ThemeNotifier(state::Container& container);

  void toggleTheme(bool dark);

 private:
  QCoro::Task<> _loadTheme();
  QCoro::Task<> _saveTheme();

  bool chosen_ = false;
};

inline const state::Provider<ThemeNotifier> themeProvider{
    [](state::Container& c) { return std::make_unique<ThemeNotifier>(c); }};
