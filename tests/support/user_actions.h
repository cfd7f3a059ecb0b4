// What a user's mouse does in the widget tests.
#pragma once

#include <QScrollArea>
#include <QtTest>

// A press and release in the middle of `w`.
inline void click(QWidget* w) {
  QVERIFY(w);
  QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
}

// A press and release at `at` in `w`.
inline void clickAt(QWidget* w, QPoint at) {
  QVERIFY(w);
  QTest::mouseClick(w, Qt::LeftButton, {}, at);
}

// Scrolls `w` into view in every scroll area around it, then clicks its middle.
inline void clickInView(QWidget* w) {
  QVERIFY(w);
  for (QWidget* up = w->parentWidget(); up; up = up->parentWidget()) {
    if (auto* scroll = qobject_cast<QScrollArea*>(up)) scroll->ensureWidgetVisible(w, 0, 0);
  }
  QTRY_VERIFY(w->isVisible());
  QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
}
