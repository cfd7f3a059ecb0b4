// The header the list pages share: a caption over a large subtitle (with the
// add button at the right from 850 up), then the search field and, beside it,
// the square add button below 850 or the "Filters" pill from 850 up. Every
// edit of the field is reported whole; the field keeps its own text. The
// field's shadow keeps the list pages' shadow room around it, at the header's
// sides and below it: the page gives that room back.
#pragma once

#include <functional>

#include <QString>
#include <QWidget>

class QLineEdit;

namespace ui {
class Card;
class InkWell;
}  // namespace ui

// What a page's header says; the layout is the same on every list page.
struct ListHeaderTexts {
  QString caption;
  QString subtitle = QStringLiteral("Management");
  QString addLabel;
  QString searchHint;
  QString addIcon = QStringLiteral("add");
};

class ListPageHeader : public QWidget {
  Q_OBJECT
 public:
  using Texts = ListHeaderTexts;

  static constexpr int kSearchHeight = 54;

  ListPageHeader(std::function<void(const QString&)> onSearch, std::function<void()> onAdd, Texts texts,
                 QWidget* parent = nullptr);

  // From 850 up: the add button in the title row and the "Filters" pill.
  void setWide(bool wide);
  bool isWide() const { return wide_; }
  // Shows `text` in the field without reporting it as an edit.
  void setSearchText(const QString& text);
  QLineEdit* searchField() const { return field_; }

 private:
  std::function<void(const QString&)> onSearch_;
  std::function<void()> onAdd_;
  bool wide_ = false;
  QLineEdit* field_;
  ui::InkWell* addButton_;
  ui::InkWell* squareAdd_;
  ui::Card* filters_;
};
