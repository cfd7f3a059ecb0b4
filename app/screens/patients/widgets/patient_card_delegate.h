// Paints one patient as a card of the list below desktop width: avatar, name
// and delete button; the number chip, status, gender and age in a row that
// wraps onto further lines; a divider, the phone and last visit; then
// "Complete" (with an open booking), "Edit" and "Chart". A card is as tall as
// its rows. Below 600 pixels of window width it takes its compact sizes.
#pragma once

#include <array>
#include <vector>

#include <QHash>

#include "core/models/patient_model.h"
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

  // One small item of the row under the name.
  struct Chip {
    enum class Kind { Id, Status, Gender, Age };
    Kind kind;
    QString text;  // as drawn; cut with an ellipsis only when wider than the row
    QRectF rect;   // viewport coordinates
  };

  using PatientDelegate::PatientDelegate;

  void setCompact(bool compact) { compact_ = compact; }
  bool isCompact() const { return compact_; }
  // The card (without the gap below it) whose small items take `chipRows` lines.
  int cardHeight(int chipRows = 1) const;
  // The small items of the card drawn at `itemRect`, laid out line by line.
  std::vector<Chip> chips(const QRect& itemRect, const QModelIndex& index) const;

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  QRect actionRect(const QRect& itemRect, const QModelIndex& index, Action action) const override;
  bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                 const QModelIndex& index) override;

 private:
  int padding() const { return compact_ ? 16 : 20; }
  int avatarSize() const { return compact_ ? 50 : 58; }
  // The width of the row under the name in a card `cardWidth` wide.
  qreal chipRowWidth(int cardWidth) const;
  // The items laid out from (0, 0) in a row `rowWidth` wide; `lines` gets the line count.
  std::vector<Chip> layoutChips(const QModelIndex& index, qreal rowWidth, int* lines) const;
  // How many lines the small items of `patient` take in a row `rowWidth` wide.
  int chipLines(const Patient& patient, qreal rowWidth) const;
  // The measured widths are dropped when the theme's face changes.
  void refreshMeasures() const;
  static const QString& activeText();
  // Measured in place of the age: as wide as any real one.
  static const QString& ageStandInText();
  qreal cachedWidth(QHash<QString, qreal>& cache, const QString& text, qreal (*measure)(const QString&)) const;
  qreal idChipWidth(const QString& text) const;

  bool compact_ = false;
  // The list asks every card's height on each layout: texts are measured once.
  mutable QString measuredFamily_;
  mutable std::array<qreal, 128> idAdvances_{};  // 0: not measured yet
  mutable QHash<QString, qreal> idWidths_;
  mutable QHash<QString, qreal> badgeWidths_;
  mutable QHash<QString, qreal> smallWidths_;
};
