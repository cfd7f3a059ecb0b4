// The carousel's large drawing of one tooth: one crown and one two-tipped
// root, upside down for a lower tooth, with the crown filled in the colour of
// a cavity, filling or crown and two canal lines for a root canal.
#pragma once

#include <QSizeF>

#include "core/models/dental_chart_model.h"

class QPainter;

class LargeToothPainter {
 public:
  LargeToothPainter(const ToothRecord& tooth, bool isDark);

  void paint(QPainter* painter, const QSizeF& size) const;
  // The condition, the surfaces or the theme differ from `old`'s.
  bool shouldRepaint(const LargeToothPainter& old) const;

 private:
  ToothRecord tooth_;
  bool isDark_;
};
