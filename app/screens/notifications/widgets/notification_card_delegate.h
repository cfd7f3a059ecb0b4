// Paints one notice as a card: the round type badge, the title, the body, the
// relative time and, while unread, a dot. The card's height follows its body
// text; a gap follows each card. The view's fade-in moves and fades all cards.
#pragma once

#include <functional>

#include <QStyledItemDelegate>

class NotificationCardDelegate : public QStyledItemDelegate {
  Q_OBJECT
 public:
  static constexpr int kGap = 12;
  static constexpr int kPadding = 16;
  static constexpr int kBadge = 40;

  // `fade` gives the fade-in's progress, 0 to 1.
  NotificationCardDelegate(std::function<qreal()> fade, QObject* parent = nullptr);

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

  // The card's height at `width`, without the gap.
  static int cardHeight(const QModelIndex& index, int width);

 private:
  std::function<qreal()> fade_;
};
