// Paints one treatment as a row of the wide table.
#pragma once

#include <array>

#include <QStyledItemDelegate>

class TreatmentRowDelegate : public QStyledItemDelegate {
  Q_OBJECT
 public:
  static constexpr int kRowHeight = 76;
  static constexpr int kPaddingX = 24;
  static constexpr int kIconBox = 36;  // a 20 px icon and its outline
  static constexpr int kIconGap = 8;
  static constexpr std::array<int, 6> kWeights{3, 2, 1, 1, 1, 1};

  using QStyledItemDelegate::QStyledItemDelegate;

  // The six columns of a row (or of the caption row) of `width` at `top`.
  static std::array<QRect, 6> columns(const QRect& row);
  // The edit or delete icon's box in a row.
  static QRect actionRect(const QRect& row, bool destructive);

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};
