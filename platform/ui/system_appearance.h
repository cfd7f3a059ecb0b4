// The operating system's light or dark preference, followed while the
// application runs.
#pragma once

#include <QObject>
#include <QPalette>

namespace ui {

// Qt 6.4 has no colour-scheme hint, so the preference is judged by the
// platform's palette. Our own theme replaces the application palette; this
// sets it on the theme's behalf, so it can tell the platform's changes (a
// theme-change event, a palette change it did not make) from ours.
class SystemAppearance : public QObject {
  Q_OBJECT
 public:
  static SystemAppearance& instance();

  bool prefersDark();
  // Replaces the application palette with the theme's.
  void setApplicationPalette(const QPalette& palette);

 signals:
  // The preference changed while the application runs.
  void changed(bool dark);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  SystemAppearance();
  void ensureWatching();
  void scheduleRecheck();
  void recheck();
  QPalette platformPalette();

  bool known_ = false;
  bool dark_ = false;
  bool watching_ = false;
  bool settingPalette_ = false;
  bool recheckQueued_ = false;
  bool hasOurs_ = false;
  QPalette ours_;
};

}  // namespace ui
