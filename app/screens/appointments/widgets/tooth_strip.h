// The 32 small tooth cells of a booking, "#1" to "#32"; the teeth its tooth
// text names are lit in amber with a check mark.
#pragma once

#include <QWidget>

class ToothStrip : public QWidget {
  Q_OBJECT
 public:
  static constexpr int kCellWidth = 44;
  static constexpr int kCellHeight = 52;
  static constexpr int kGap = 6;
  static inline const QColor kAmber{0xF5, 0x9E, 0x0B};

  explicit ToothStrip(const QString& toothNumber, QWidget* parent = nullptr);

  bool isLit(int tooth) const;
  // The first lit tooth in the order the text names them ("3, 14" gives 3,
  // "14" gives 14 though #1 and #4 are lit too); 0 when none is lit.
  int firstNamedTooth() const;
  // Where the cell of `tooth` (1 to 32) is drawn.
  QRect cellRect(int tooth) const;
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QString toothNumber_;
};
