// One doctor card of the card column: a tinted band with the avatar and a
// green dot, the name, the specialty chip, the experience and fee panel (with
// the phone pill when there is a phone), then "Edit" and the delete icon.
// Each card fades in and rises 20 pixels the first time it is painted.
#pragma once

#include "screens/doctors/widgets/doctor_list_view.h"

class DoctorCardDelegate : public DoctorDelegate {
  Q_OBJECT
 public:
  static constexpr int kGap = 20;  // between two cards
  static constexpr int kAppearMs = 500;
  static constexpr int kRise = 20;
  static constexpr int kHeightWithoutPhone = 368;
  static constexpr int kPhonePill = 44;  // the pill and its gap

  using DoctorDelegate::DoctorDelegate;

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  Hit hitAt(const QRect& itemRect, const QModelIndex& index, const QPoint& pos) const override;
  QRect editRect(const QRect& itemRect, const QModelIndex& index) const override;
  QRect deleteRect(const QRect& itemRect, const QModelIndex& index) const override;
  bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                 const QModelIndex& index) override;

  // The card itself inside its row (the row also holds the gap below it).
  static QRect cardRect(const QRect& itemRect, const QModelIndex& index);
};
