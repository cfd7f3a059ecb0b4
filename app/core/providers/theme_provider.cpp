#include "core/providers/theme_provider.h"

#include <QTimer>
#include <QVariant>

#include "core/services/preferences_store.h"

namespace {
constexpr const char kThemeModeKey[] = "theme_mode";
}

ThemeNotifier::ThemeNotifier(state::Container& container)
    : state::StateNotifier<AppThemeMode>(container, AppThemeMode::System) {
  // The store answers at once here; the read still waits for the next turn
  // of the event loop, so the first state is system and a stored choice
  // arrives as a change, with the theme's animation.
  QTimer::singleShot(0, this, [this] {
    // A choice made meanwhile is newer than the stored one.
    if (!chosen_) _loadTheme();
  });
}

QCoro::Task<> ThemeNotifier::_loadTheme() {
  // Preferences are read synchronously here; anything unreadable is ignored.
  const auto prefs = openPreferences();
  const QVariant stored = prefs->value(kThemeModeKey);
  const auto type = stored.typeId();
  if (type != QMetaType::LongLong && type != QMetaType::Int) co_return;
  switch (stored.toLongLong()) {
    case 0: setState(AppThemeMode::System); break;
    case 1: setState(AppThemeMode::Light); break;
    case 2: setState(AppThemeMode::Dark); break;
    default: break;
  }
  co_return;
}

void ThemeNotifier::toggleTheme(bool dark) {
  chosen_ = true;
  setState(dark ? AppThemeMode::Dark : AppThemeMode::Light);
  _saveTheme();
}

QCoro::Task<> ThemeNotifier::_saveTheme() {
  const auto prefs = openPreferences();
  prefs->setValue(kThemeModeKey, QVariant::fromValue<qlonglong>(int(state())));
  prefs->sync();
  co_return;
}
