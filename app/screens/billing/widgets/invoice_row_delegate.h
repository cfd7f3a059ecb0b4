// Paints one invoice as a row of the desktop table, in six columns of relative
// widths 2, 3, 3, 2, 2, 2, with a divider inset by 24 above every row but the first.
#pragma once

#include <array>

#include <QRectF>
#include <QStyledItemDelegate>

class InvoiceRowDelegate : public QStyledItemDelegate {
  Q_OBJECT
 public:
  static constexpr int kRowHeight = 72;
  static constexpr int kInset = 24;
  static constexpr std::array<int, 6> kColumnWeights = {2, 3, 3, 2, 2, 2};

  explicit InvoiceRowDelegate(QObject* parent = nullptr);

  // The six column boxes of a row spanning `row`.
  static std::array<QRectF, 6> columns(const QRectF& row);

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};
