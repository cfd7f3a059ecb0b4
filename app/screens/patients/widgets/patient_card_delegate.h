// Paints one patient as a card of the list below desktop width: avatar, name
// and delete button; the number chip, status, gender and age; a divider, the
// phone and last visit; then "Complete" (with an open booking), "Edit" and
// "Chart". Below 600 pixels of window width it takes its compact sizes.
#pragma once

#include "screens/patients/widgets/patient_list_view.h"

class PatientCardDelegate : public PatientDelegate {
  Q_OBJECT
 public:
  static constexpr int kGap = 16;  // below each card
  static constexpr int kActionHeight = 44;
  static constexpr int kDeleteSize = 36;
  static constexpr QRgb kDeleteColor = 0xFFEF5350;
  static constexpr QRgb kCompleteColor = 0xFF10B981;
  static constexpr QRgb kChartColor = 0xFF0EA5E9;

  using PatientDelegate::PatientDelegate;

  void setCompact(bool compact) { compact_ = compact; }
  bool isCompact() const { return compact_; }
  int cardHeight() const;

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  QRect actionRect(const QRect& itemRect, const QModelIndex& index, Action action) const override;
  bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                 const QModelIndex& index) override;

 private:
  int padding() const { return compact_ ? 16 : 20; }
  int avatarSize() const { return compact_ ? 50 : 58; }

  bool compact_ = false;
};
