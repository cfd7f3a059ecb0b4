// Revenue, outstanding amount and average ticket over every invoice of the
// billing holder, whatever the search; 1, 2 or 3 cards a row by width class.
#pragma once

#include <array>

#include <QColor>
#include <QWidget>

#include "tables/invoice_texts.h"
#include "ui/theme_binding.h"
#include "widgets/responsive.h"

class QGridLayout;

namespace ui {
class Card;
class TextLabel;
}  // namespace ui

class BillingSummaryCards : public QWidget {
  Q_OBJECT
 public:
  explicit BillingSummaryCards(QWidget* parent = nullptr);

  void setWidthClass(Responsive::WidthClass widthClass);
  int cardsPerRow() const { return perRow_; }
  // The value texts in card order.
  QStringList values() const;

 private:
  ui::Card* _buildStatCard(const QString& title, const QString& badge, QColor badgeColor, const QString& icon,
                           ui::ThemeColor color, bool isNegative, ui::TextLabel** value);
  void showSummary(const invoice_texts::Summary& summary);
  void arrange();

  std::array<ui::Card*, 3> cards_{};
  std::array<ui::TextLabel*, 3> values_{};
  QGridLayout* grid_;
  int perRow_ = 0;
  Responsive::WidthClass class_ = Responsive::WidthClass::Mobile;
};
