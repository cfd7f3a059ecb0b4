#pragma once

#include <functional>

#include <QPointer>
#include <QWidget>

#include "ui/theme.h"

namespace ui {

class Navigator;
class SnackBarHost;
class ToastLayer;

// The application frame: the home view at the bottom, the pages and dialogs
// of its navigator above it, the light and dark themes with the mode in force
// (a change cross-fades the window), snack bars above the routes and the toast
// layer over everything.
class AppFrame : public QWidget {
  Q_OBJECT
 public:
  static constexpr int kThemeAnimationMs = 200;

  explicit AppFrame(QWidget* parent = nullptr);

  void setTitle(const QString& title);
  QString title() const { return title_; }
  void setThemes(const ThemeData& light, const ThemeData& dark);
  // Each theme is asked for when the mode first resolves to it, so one that
  // is never shown is never built.
  using ThemeSource = std::function<const ThemeData&()>;
  void setThemes(ThemeSource light, ThemeSource dark);
  void setThemeMode(ThemeMode mode);
  ThemeMode themeMode() const { return mode_; }
  // The theme the mode resolves to now.
  const ThemeData& effectiveTheme() const;

  // Replaces the home view; the previous one is deleted. Null shows nothing.
  // Pages and dialogs pushed above the home view stay where they are.
  void setHome(QWidget* home);
  QWidget* home() const { return home_; }

  ToastLayer* toastLayer() const { return toasts_; }
  Navigator* navigator() const { return navigator_; }
  SnackBarHost* snackBars() const { return snackBars_; }

  // Lays `before` (a grab of this frame) over the window and fades it out
  // over `ms`, so the change made since looks like a cross-fade.
  void fadeOutSnapshot(const QPixmap& before, int ms);
  // Puts the layers in their order: home, routes, snack bars, fades, toasts.
  void restack();
  // Whether `widget` belongs to the snack bars or the toasts.
  bool isOverlay(const QWidget* widget) const;

  // The frame that holds `widget`, if any.
  static AppFrame* of(const QWidget* widget);

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void applyTheme(bool animate);

  QString title_;
  ThemeSource light_;
  ThemeSource dark_;
  ThemeMode mode_ = ThemeMode::System;
  bool darkApplied_ = false;
  bool themeApplied_ = false;
  QPointer<QWidget> home_;
  ToastLayer* toasts_;
  Navigator* navigator_;
  SnackBarHost* snackBars_;
};

}  // namespace ui
