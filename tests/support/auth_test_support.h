// Shared by the shared-control and sign-in screen tests: the bundled fonts, the
// application themes, and a window frame at a given width.
#pragma once

#include <memory>

#include <QDirIterator>
#include <QFontDatabase>
#include <QtTest>

#include "test_paths.h"
#include "theme/app_theme.h"
#include "ui/app_frame.h"

inline void registerAppFonts() {
  QDirIterator files(QString(test_paths::sourceDir()) + "/assets/fonts", {"*.ttf"});
  while (files.hasNext()) QFontDatabase::addApplicationFont(files.next());
}

inline std::unique_ptr<ui::AppFrame> makeFrame(int width, int height = 900, ui::ThemeMode mode = ui::ThemeMode::Light) {
  auto frame = std::make_unique<ui::AppFrame>();
  frame->setThemes(AppTheme::lightTheme(), AppTheme::darkTheme());
  frame->setThemeMode(mode);
  frame->resize(width, height);
  frame->show();
  if (!QTest::qWaitForWindowExposed(frame.get())) qWarning("the frame was not exposed");
  return frame;
}

// The first visible widget of type W named `name` (any name when empty) under `root`.
template <class W>
W* findShown(const QWidget* root, const QString& name = {}) {
  for (W* w : root->findChildren<W*>(name)) {
    if (w->isVisible()) return w;
  }
  return nullptr;
}
