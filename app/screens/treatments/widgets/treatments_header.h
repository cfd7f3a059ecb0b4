// The treatments page's header: caption and subtitle, the add button from
// 850 px up, and the search row (a square add button below 850, the inert
// "Filters" pill from 850 up). The search field's shadow keeps the list pages'
// shadow room around it, at the header's sides and below it: the page gives
// that room back.
#pragma once

#include <functional>

#include <QWidget>

class QLineEdit;

namespace ui {
class InkWell;
}

class TreatmentsHeader : public QWidget {
  Q_OBJECT
 public:
  struct Params {
    std::function<void(const QString&)> onSearch;  // the field's whole text, on every edit
    std::function<void()> onAdd;
    QString searchText;  // shown in the field at the start; onSearch is not called for it
  };

  explicit TreatmentsHeader(Params params, QWidget* parent = nullptr);

  // Below 850 (false) the square add button stands beside the search field;
  // from 850 up the titled add button and the Filters pill show instead.
  void setWide(bool wide);
  bool isWide() const { return wide_; }

  QLineEdit* searchField() const { return search_; }
  ui::InkWell* addButton() const { return add_; }
  ui::InkWell* squareAddButton() const { return squareAdd_; }
  QWidget* filtersPill() const { return filters_; }

 private:
  Params params_;
  bool wide_ = true;
  QLineEdit* search_;
  ui::InkWell* add_;
  ui::InkWell* squareAdd_;
  QWidget* filters_;
};
