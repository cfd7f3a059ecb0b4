// Paints one invoice as a card of the list below desktop width: identifier
// and status on top, a divider, then avatar, patient and treatment, amount and
// short date. A gap follows each card.
#pragma once

#include <QStyledItemDelegate>

class InvoiceCardDelegate : public QStyledItemDelegate {
  Q_OBJECT
 public:
  static constexpr int kCardHeight = 125;
  static constexpr int kGap = 16;

  explicit InvoiceCardDelegate(QObject* parent = nullptr);

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};
