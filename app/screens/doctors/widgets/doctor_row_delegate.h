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

  using Widths = std::array<int, 6>;
  // The six columns of a row (or of the caption row) spanning `rect`: their
  // weights share the width out, and then the columns whose texts would be
  // cut take room from those with room to spare (never below what their own
  // texts need), so nothing is cut while the row has room for it.
  static std::array<QRect, 6> columns(const QRect& rect, const Widths& needs = {});
  // The width each column's texts take, the widest over every doctor of `model`.
  static Widths needsOf(const QAbstractItemModel* model);
  void setNeeds(const Widths& needs) { needs_ = needs; }
  const Widths& needs() const { return needs_; }

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  Hit hitAt(const QRect& itemRect, const QModelIndex& index, const QPoint& pos) const override;
  QRect editRect(const QRect& itemRect, const QModelIndex& index) const override;
  QRect deleteRect(const QRect& itemRect, const QModelIndex& index) const override;

 private:
  Widths needs_{};
};
