// Paints one patient as a row of the desktop table: avatar and name, the
// row's number chip, phone, last visit, status badge and four icon actions
// (complete, chart, edit, delete).
#pragma once

#include <array>

#include "screens/patients/widgets/patient_list_view.h"

class PatientRowDelegate : public PatientDelegate {
  Q_OBJECT
 public:
  static constexpr int kRowHeight = 72;
  static constexpr int kInset = 24;
  static constexpr std::array<int, 6> kColumnWeights{3, 2, 2, 2, 2, 2};
  static constexpr QRgb kCompleteColor = 0xFF4CAF50;
  static constexpr QRgb kChartColor = 0xFF0EA5E9;
  static constexpr QRgb kDeleteColor = 0xFFEF5350;

  using PatientDelegate::PatientDelegate;

  // The six cells of a row.
  static std::array<QRectF, 6> columns(const QRectF& row);

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  QRect actionRect(const QRect& itemRect, const QModelIndex& index, Action action) const override;
  // Each icon action's tooltip says what it does.
  bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                 const QModelIndex& index) override;
  static QString actionTip(Action action);
};
