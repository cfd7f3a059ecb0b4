#pragma once

#include <QCoro/QCoroTask>

#include "state/state_container.h"
#include "ui/theme.h"

// The theme mode: system until a stored choice has been read.
class ThemeNotifier : public state::StateNotifier<ui::ThemeMode> {
  Q_OBJECT
 public:
  explicit ThemeNotifier(state::Container& container);

  void toggleTheme(bool dark);

 private:
  QCoro::Task<> _loadTheme();
  QCoro::Task<> _saveTheme();

  bool _chosen = false;
};

inline const state::Provider<ThemeNotifier> themeProvider{
    [](state::Container& c) { return std::make_unique<ThemeNotifier>(c); }};
