#pragma once

#include <QPointer>
#include <QWidget>

#include "ui/theme.h"

namespace ui {

class ToastLayer;

// The application frame: the home view at the bottom, the light and dark
// themes with the mode in force (a change cross-fades the window), and the
// toast layer over everything.
class AppFrame : public QWidget {
  Q_OBJECT
 public:
  static constexpr int kThemeAnimationMs = 200;

  explicit AppFrame(QWidget* parent = nullptr);

  void setTitle(const QString& title);
  QString title() const { return title_; }
  void setThemes(const ThemeData& light, const ThemeData& dark);
  void setThemeMode(ThemeMode mode);
  ThemeMode themeMode() const { return mode_; }
  // The theme the mode resolves to now.
  const ThemeData& effectiveTheme() const;

  // Replaces the home view; the previous one is deleted. Null shows nothing.
  void setHome(QWidget* home);
  QWidget* home() const { return home_; }

  ToastLayer* toastLayer() const { return toasts_; }

  // The frame that holds `widget`, if any.
  static AppFrame* of(const QWidget* widget);

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void applyTheme(bool animate);
  void crossFadeFrom(const QPixmap& before);

  QString title_;
  ThemeData light_;
  ThemeData dark_;
  ThemeMode mode_ = ThemeMode::System;
  bool darkApplied_ = false;
  bool themeApplied_ = false;
  QPointer<QWidget> home_;
  ToastLayer* toasts_;
};

}  // namespace ui
