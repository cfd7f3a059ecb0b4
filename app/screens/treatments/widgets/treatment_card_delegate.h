// Paints one treatment as a card of the narrow column; a card fades in and
// rises into place the first time it is painted.
#pragma once

#include <QStyledItemDelegate>

class TreatmentCardDelegate : public QStyledItemDelegate {
  Q_OBJECT
 public:
  static constexpr int kCardHeight = 256;
  static constexpr int kGap = 20;  // between two cards
  static constexpr int kPadding = 24;
  static constexpr int kButton = 40;  // an 18 px icon in its outline
  static constexpr int kButtonGap = 12;

  using QStyledItemDelegate::QStyledItemDelegate;

  // The card's panel within its item.
  static QRect cardRect(const QRect& item);
  // The edit or delete button of a card.
  static QRect actionRect(const QRect& item, bool destructive);
  // The ease-out quartic curve of the card's entrance.
  static qreal easeOutQuart(qreal t);

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};
