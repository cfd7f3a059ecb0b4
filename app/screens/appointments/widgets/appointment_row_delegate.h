// Paints one booking of the all-bookings list: avatar, patient and type chip,
// phone, e-mail, date and time, doctor, status chip; highlighted under the
// pointer. Each row's height includes the gap below it.
#pragma once

#include <array>

#include <QStyledItemDelegate>

class AppointmentRowDelegate : public QStyledItemDelegate {
  Q_OBJECT
 public:
  static constexpr int kRowHeight = 78;
  static constexpr int kGap = 8;

  explicit AppointmentRowDelegate(QObject* parent = nullptr);

  // The boxes of the six parts after the avatar, left to right; the last, the
  // status chip's, is `statusWidth` wide and the others share what is left.
  static std::array<QRectF, 6> columns(const QRectF& row, qreal statusWidth);

  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};
