/*
 * Hosts the application's window contents in stacked layers and decides which theme is in force.
 * The constructor creates the toast layer, the navigator and the snack-bar host as children.
 * setHome puts the home view at the bottom, and restack and resizeEvent keep every layer in order
 * and sized to the frame. A theme change comes from setThemes, from setThemeMode, or from a system
 * appearance change while in System mode. Each one goes through applyTheme, which resolves the
 * theme with effectiveTheme, publishes it to Theme and sets the window colour. When animating a
 * visible frame, applyTheme first grabs the old look so it can fade out over the new one.
 */
#include "ui/app_frame.h"

#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QLocale>
#include <QPropertyAnimation>

#include "ui/navigator.h"
#include "ui/snack_bar.h"
#include "ui/system_appearance.h"
#include "ui/toast_layer.h"

namespace ui {

AppFrame::AppFrame(QWidget* parent) : QWidget(parent) {
  setObjectName("appFrame");
  setAutoFillBackground(true);
  // QLocale::setDefault changes the process-wide default, so every default-constructed QLocale
  // created later in the application formats as US English.
  QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
  toasts_ = new ToastLayer(this);
  navigator_ = new Navigator(this);
  snackBars_ = new SnackBarHost(this);
  // A mode that follows the system follows it while the application runs.
  connect(&SystemAppearance::instance(), &SystemAppearance::changed, this, [this] {
    if (mode_ == ThemeMode::System) applyTheme(true);
  });
}

// Checks `widget` itself first and then each ancestor; the const_cast is needed only because
// qobject_cast is given a non-const pointer here.
AppFrame* AppFrame::of(const QWidget* widget) {
  for (const QWidget* w = widget; w; w = w->parentWidget()) {
    if (auto* frame = qobject_cast<AppFrame*>(const_cast<QWidget*>(w))) return frame;
  }
  return nullptr;
}

void AppFrame::setTitle(const QString& title) {
  title_ = title;
  // The application's own title; the host names its window itself.
  setWindowTitle(title);
}

void AppFrame::setThemes(const ThemeData& light, const ThemeData& dark) {
  // Each lambda holds its own copy of the theme, so the reference it returns stays valid as long
  // as the source does, not just while the caller's argument lives.
  setThemes([light]() -> const ThemeData& { return light; }, [dark]() -> const ThemeData& { return dark; });
}

void AppFrame::setThemes(ThemeSource light, ThemeSource dark) {
  light_ = std::move(light);
  dark_ = std::move(dark);
  // Not animated: installing themes shows the result at once instead of cross-fading.
  applyTheme(false);
}

void AppFrame::setThemeMode(ThemeMode mode) {
  // The themeApplied_ test lets the first call apply even when `mode` equals the default System
  // mode.
  if (mode == mode_ && themeApplied_) return;
  mode_ = mode;
  applyTheme(true);
}

const ThemeData& AppFrame::effectiveTheme() const {
  // In System mode the host's dark preference decides; Light mode uses the light source.
  const bool dark = mode_ == ThemeMode::Dark || (mode_ == ThemeMode::System && systemPrefersDark());
  // With no source set, this function-local static default is returned, so the reference never
  // dangles.
  static const ThemeData unset;  // before setThemes
  const ThemeSource& source = dark ? dark_ : light_;
  return source ? source() : unset;
}

void AppFrame::applyTheme(bool animate) {
  const ThemeData& next = effectiveTheme();
  // After the first application, only a switch between dark and light counts as a change; a
  // different theme of the same darkness returns here without being published.
  const bool changes = !themeApplied_ || next.isDark() != darkApplied_;
  if (!changes) return;
  QPixmap before;
  // The grab happens before the palette changes so that it shows the old look; the first
  // application, a hidden frame or a zero-sized frame skips it.
  if (animate && themeApplied_ && isVisible() && width() > 0 && height() > 0) before = grab();
  darkApplied_ = next.isDark();
  themeApplied_ = true;
  Theme::instance().setCurrent(next);
  QPalette palette = this->palette();
  palette.setColor(QPalette::Window, next.colorScheme.background);
  setPalette(palette);
  if (!before.isNull()) fadeOutSnapshot(before, kThemeAnimationMs);
}

void AppFrame::fadeOutSnapshot(const QPixmap& before, int ms) {
  if (before.isNull() || ms <= 0) return;
  // The old look fades out over the new one.
  auto* shot = new QLabel(this);
  shot->setObjectName("themeCrossFade");
  shot->setAttribute(Qt::WA_TransparentForMouseEvents);
  shot->setPixmap(before);
  shot->setGeometry(rect());
  shot->show();
  shot->raise();
  // Toasts are raised back above the snapshot so they stay visible during the fade.
  toasts_->raise();
  auto* opacity = new QGraphicsOpacityEffect(shot);
  shot->setGraphicsEffect(opacity);
  auto* fade = new QPropertyAnimation(opacity, "opacity", shot);
  fade->setDuration(ms);
  fade->setStartValue(1.0);
  fade->setEndValue(0.0);
  // The label is deleted when the fade finishes; the animation is its child and deletes itself
  // when stopped, and the effect is owned by the label.
  connect(fade, &QPropertyAnimation::finished, shot, &QObject::deleteLater);
  fade->start(QAbstractAnimation::DeleteWhenStopped);
}

void AppFrame::setHome(QWidget* home) {
  if (home == home_) return;
  // deleteLater rather than delete, so a caller still running inside the old home's event handler
  // is not destroyed under it.
  if (home_) home_->deleteLater();
  home_ = home;
  if (home_) {
    home_->setParent(this);
    home_->setGeometry(rect());
    home_->show();
    // Lowered so the home view stays beneath the routes and overlays already present.
    home_->lower();
  }
  navigator_->homeChanged();
}

void AppFrame::restack() {
  for (QWidget* route : navigator_->routes()) route->raise();
  snackBars_->raise();
  // Cross-fade snapshots go above the snack bars and below the toasts, which is the same order
  // fadeOutSnapshot sets up.
  for (QLabel* shot : findChildren<QLabel*>("themeCrossFade", Qt::FindDirectChildrenOnly)) shot->raise();
  toasts_->raise();
}

bool AppFrame::isOverlay(const QWidget* widget) const {
  // The walk stops at the frame itself, so a widget outside this frame gives false.
  for (const QWidget* w = widget; w && w != this; w = w->parentWidget()) {
    if (w == snackBars_ || w == toasts_) return true;
  }
  return false;
}

void AppFrame::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (home_) home_->setGeometry(rect());
  navigator_->layoutRoutes();
  snackBars_->relayout();
}

}  // namespace ui
