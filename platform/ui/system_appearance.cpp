#include "ui/system_appearance.h"

#include <QApplication>
#include <QEvent>

namespace ui {

namespace {

bool looksDark(const QPalette& palette) { return palette.color(QPalette::Window).lightness() < 128; }

// The roles the theme sets; equal colours there mean the theme's palette is
// still the one in force.
bool sameThemeColours(const QPalette& a, const QPalette& b) {
  for (const QPalette::ColorRole role : {QPalette::Window, QPalette::WindowText, QPalette::Base, QPalette::Text,
                                         QPalette::Button, QPalette::ButtonText}) {
    if (a.color(role) != b.color(role)) return false;
  }
  return true;
}

}  // namespace

SystemAppearance& SystemAppearance::instance() {
  static auto* appearance = new SystemAppearance();
  return *appearance;
}

SystemAppearance::SystemAppearance() = default;

bool SystemAppearance::prefersDark() {
  if (!known_ && qApp) {
    // Before the first theme the application palette is the platform's.
    dark_ = looksDark(QGuiApplication::palette());
    known_ = true;
  }
  ensureWatching();
  return dark_;
}

void SystemAppearance::setApplicationPalette(const QPalette& palette) {
  if (!qApp) return;
  prefersDark();
  ours_ = palette;
  hasOurs_ = true;
  settingPalette_ = true;
  QApplication::setPalette(palette);
  settingPalette_ = false;
}

void SystemAppearance::ensureWatching() {
  if (watching_ || !qApp) return;
  watching_ = true;
  qApp->installEventFilter(this);
}

bool SystemAppearance::eventFilter(QObject* watched, QEvent* event) {
  // The platform sends a theme change to every window when the system's look
  // changes, and re-resolves the application palette against its own; a
  // palette change we did not make may be the system's as well.
  const QEvent::Type type = event->type();
  if (!settingPalette_ &&
      (type == QEvent::ThemeChange || (type == QEvent::ApplicationPaletteChange && watched == qApp))) {
    scheduleRecheck();
  }
  return QObject::eventFilter(watched, event);
}

void SystemAppearance::scheduleRecheck() {
  // One look for all the windows told at once.
  if (recheckQueued_) return;
  recheckQueued_ = true;
  QMetaObject::invokeMethod(
      this,
      [this] {
        recheckQueued_ = false;
        recheck();
      },
      Qt::QueuedConnection);
}

void SystemAppearance::recheck() {
  const bool dark = looksDark(platformPalette());
  if (dark == dark_) return;
  dark_ = dark;
  emit changed(dark);
}

QPalette SystemAppearance::platformPalette() {
  const QPalette current = QGuiApplication::palette();
  if (!hasOurs_) return current;
  settingPalette_ = true;
  QPalette platform = current;
  if (sameThemeColours(current, ours_)) {
    // The theme's palette hides the platform's, and Qt 6.4 offers no other
    // public way to it: an application palette that sets nothing shows it.
    QApplication::setPalette(QPalette());
    platform = QGuiApplication::palette();
  }
  // A palette set from outside is taken as the system's and replaced by the
  // theme's again.
  QApplication::setPalette(ours_);
  settingPalette_ = false;
  return platform;
}

}  // namespace ui
