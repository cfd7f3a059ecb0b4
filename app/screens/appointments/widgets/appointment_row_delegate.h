// Paints one booking of the all-bookings list: avatar, patient and type chip,
// phone, e-mail, date and time, doctor, status chip; highlighted under the
// pointer. Each row's height includes the gap below it. Compact rows (below
// the desktop width) stack the fields two by two (patient over type, phone
// over e-mail, date over time, doctor over status) so each keeps its text.
#pragma once

#include <array>

#include <QStyledItemDelegate>

class AppointmentRowDelegate : public QStyledItemDelegate {
  Q_OBJECT
 public:
  static constexpr int kRowHeight = 78;
  static constexpr int kCompactRowHeight = 86;
  static constexpr int kGap = 8;

  explicit AppointmentRowDelegate(QObject* parent = nullptr);

  void setCompact(bool compact) { compact_ = compact; }
  bool isCompact() const { return compact_; }

  // The boxes of the six parts after the avatar, left to right; the last, the
  // status chip's, is `statusWidth` wide and the others share what is left.
  static std::array<QRectF, 6> columns(const QRectF& row, qreal statusWidth);
  // The compact row's four columns after the avatar, left to right.
  static std::array<QRectF, 4> compactColumns(const QRectF& row);

  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

 private:
  bool compact_ = false;
};
