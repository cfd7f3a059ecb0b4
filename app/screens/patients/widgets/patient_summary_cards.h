// Total and active patients of the filtered list, and the completed bookings
// of the appointments holder (whatever the search); 1, 2 or 3 cards a row.
#pragma once

#include <array>

#include <QWidget>

#include "widgets/responsive.h"

class QGridLayout;

namespace ui {
class Card;
class TextLabel;
}  // namespace ui

class PatientSummaryCards : public QWidget {
  Q_OBJECT
 public:
  explicit PatientSummaryCards(QWidget* parent = nullptr);

  // The counts of the filtered list.
  void setPatientCounts(int total, int active);
  void setWidthClass(Responsive::WidthClass widthClass);
  int cardsPerRow() const { return perRow_; }
  // The value texts in card order.
  QStringList values() const;

 private:
  ui::Card* _buildCard(const QString& title, const QString& tag, const QString& icon, QColor colour,
                       ui::TextLabel** value);
  void arrange();

  std::array<ui::Card*, 3> cards_{};
  std::array<ui::TextLabel*, 3> values_{};
  QGridLayout* grid_;
  int perRow_ = 0;
  Responsive::WidthClass class_ = Responsive::WidthClass::Mobile;
};
