// One row of the doctors table: the professional (avatar, name, short id),
// the specialty pill, experience, fee, contact, and the edit and delete icons.
#pragma once

#include <array>

#include "screens/doctors/widgets/doctor_list_view.h"

class DoctorRowDelegate : public DoctorDelegate {
  Q_OBJECT
 public:
  static constexpr int kRowHeight = 80;
  static constexpr int kSidePadding = 24;
  static constexpr std::array<int, 6> kWeights = {3, 2, 1, 1, 2, 1};

  using DoctorDelegate::DoctorDelegate;

  // The six columns of a row (or of the caption row) spanning `rect`.
  static std::array<QRect, 6> columns(const QRect& rect);

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  Hit hitAt(const QRect& itemRect, const QModelIndex& index, const QPoint& pos) const override;
  QRect editRect(const QRect& itemRect, const QModelIndex& index) const override;
  QRect deleteRect(const QRect& itemRect, const QModelIndex& index) const override;
};
