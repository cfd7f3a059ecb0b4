// The small anatomical drawing of one tooth (crown, roots by tooth group,
// neck line, decay and crown marks on the crown), on a canvas of any size
// (36 by 72 in a tile). The outlines of a group are built once per canvas
// size and shared by every tooth of that group, and so is the picture of
// teeth that look alike.
#pragma once

#include <QSizeF>

#include "core/models/dental_chart_model.h"

class QPainter;

class AnatomicalToothPainter {
 public:
  AnatomicalToothPainter(const ToothRecord& tooth, bool isDark, bool isSelected);

  void paint(QPainter* painter, const QSizeF& size) const;
  // The condition, the surfaces, the theme or the selection differ from `old`'s.
  bool shouldRepaint(const AnatomicalToothPainter& old) const;

  const ToothRecord& tooth() const { return tooth_; }

 private:
  void paintOutlines(QPainter* painter, const QSizeF& size) const;

  ToothRecord tooth_;
  bool isDark_;
  bool isSelected_;
};
