// The appointments page's header: title, live search, the availability and
// booking buttons, and the inert "Filters" pill; laid out by width class.
#pragma once

#include <functional>

#include <QWidget>

#include "widgets/responsive.h"

class QLineEdit;

namespace ui {
class Chip;
class IconButton;
class InkWell;
class TextLabel;
}  // namespace ui

class AppointmentsHeader : public QWidget {
  Q_OBJECT
 public:
  AppointmentsHeader(std::function<void(const QString&)> onSearch, std::function<void()> onAdd,
                     QWidget* parent = nullptr);

  void setWidthClass(Responsive::WidthClass widthClass);
  // A back arrow before the title, for when the page stands as a route of its own.
  void setBackAction(std::function<void()> onBack);

  QLineEdit* searchField() const { return search_; }
  ui::IconButton* backButton() const { return back_; }
  ui::Chip* filtersChip() const { return filters_; }

 private:
  QWidget* buildSearchBar();

  std::function<void(const QString&)> onSearch_;
  std::function<void()> onAdd_;
  std::function<void()> onBack_;
  bool mobile_ = false;
  ui::IconButton* back_;
  QWidget* caption_;
  ui::TextLabel* title_;
  ui::InkWell* manage_;
  ui::InkWell* book_;
  ui::InkWell* mobileBlock_;
  ui::InkWell* mobileAdd_;
  ui::Chip* filters_;
  QLineEdit* search_;
};
