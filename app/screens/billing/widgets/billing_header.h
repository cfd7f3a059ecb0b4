// The billing page's header: the title block, the add buttons and the search
// field, arranged by width class like the patients page's header.
#pragma once

#include <functional>

#include <QWidget>

#include "widgets/responsive.h"

class QLineEdit;

namespace ui {
class Chip;
class InkWell;
}  // namespace ui

class BillingHeader : public QWidget {
  Q_OBJECT
 public:
  BillingHeader(std::function<void(const QString&)> onSearch, std::function<void()> onAdd,
                QWidget* parent = nullptr);

  // Mobile: the square plus button; wider: "Create Invoice" and the "Filters" chip.
  void setWidthClass(Responsive::WidthClass widthClass);
  QLineEdit* searchField() const { return search_; }

 private:
  QWidget* _buildAddButton();
  QWidget* _buildGlassSearchBar();
  QWidget* _buildMobileAddButton();

  std::function<void(const QString&)> onSearch_;
  std::function<void()> onAdd_;
  QLineEdit* search_ = nullptr;
  QWidget* addButton_;
  QWidget* mobileAddButton_;
  ui::Chip* filters_;
};
