/*
 * Builds a list page's header: a title row with the title block and an add pill, then a search row
 * with a shadowed search box, a square add button and a filters pill. Typing in the field calls
 * onSearch, and either add button calls onAdd; both callbacks may be empty. setWide swaps the
 * controls: the pill and filters when wide, the square add button when narrow. Other rows are
 * inset by the search box's shadow room so their visible edges line up.
 */
#include "widgets/list_page_header.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QVBoxLayout>

#include "ui/card.h"
#include "ui/icon_view.h"
#include "ui/ink_well.h"
#include "ui/text_label.h"
#include "ui/text_style.h"
#include "ui/theme_binding.h"
#include "widgets/header_buttons.h"
#include "widgets/list_page_shadow.h"
#include "widgets/standard_page_header.h"

ListPageHeader::ListPageHeader(std::function<void(const QString&)> onSearch, std::function<void()> onAdd, Texts texts,
                               QWidget* parent)
    : QWidget(parent), onSearch_(std::move(onSearch)), onAdd_(std::move(onAdd)) {
  setObjectName("pageHeader");
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);

  // The search field keeps room for its shadow; the rest stands in by as much.
  constexpr int room = kListPageShadowRoom;

  // The title row.
  auto* titleRow = new QHBoxLayout();
  titleRow->setContentsMargins(room, 0, room, 0);
  titleRow->setSpacing(16);
  // The title block every list page's header shows.
  auto* titles = new StandardPageHeader(texts.caption, texts.subtitle, this);
  titles->titleLabel()->setObjectName("headerCaption");
  titles->subtitleLabel()->setObjectName("headerSubtitle");
  titleRow->addWidget(titles, 1);

  addButton_ = header_buttons::primaryPill(u"headerAddButton"_qs, texts.addIcon, texts.addLabel, this);
  // primaryPill adds its label as a TextLabel, and findChild returns the first TextLabel found
  // under the pill.
  addButton_->findChild<ui::TextLabel*>()->setObjectName("headerAddLabel");
  titleRow->addWidget(addButton_, 0, Qt::AlignBottom);
  column->addLayout(titleRow);
  // The search box's shadow room above it makes up the rest of the gap, so the visible gap stays
  // 32. If room were 8, the spacing would be 24.
  column->addSpacing(32 - room);

  // The search row.
  auto* searchRow = new QHBoxLayout();
  // No left inset, because the box's own shadow room supplies it. The right inset matches the
  // title row's.
  searchRow->setContentsMargins(0, 0, room, 0);
  // The box's shadow room on its right adds room to this spacing, so the visible gap is 16, like
  // the title row's spacing.
  searchRow->setSpacing(16 - room);
  auto* box = new ui::Card(this);
  box->setObjectName("headerSearchBox");
  box->setCornerRadius(16);
  box->setFill([](const ui::ThemeData& t) { return t.colorScheme.surface; });
  box->setBorder([](const ui::ThemeData& t) { return t.colorScheme.fieldEdge; });
  box->setShadow([](const ui::ThemeData& t) { return ui::withAlpha(t.colorScheme.shadow, 0.05); }, room, {0, 4});
  // The shadow room is added above and below, so the visible box stays kSearchHeight tall.
  box->setFixedHeight(kSearchHeight + 2 * room);
  auto* boxRow = new QHBoxLayout(box);
  // Adds 18 px on each side to the card's existing contents margins, so the icon and field sit
  // inside them.
  boxRow->setContentsMargins(box->contentsMargins() + QMargins(18, 0, 18, 0));
  boxRow->setSpacing(12);
  boxRow->addWidget(new ui::IconView(u"search"_qs, 22, ui::primaryIconColor(), box));
  field_ = new QLineEdit(box);
  field_->setObjectName("headerSearchField");
  field_->setFrame(false);
  field_->setPlaceholderText(texts.searchHint);
  field_->setFont(ui::fontFor({15}));
  boxRow->addWidget(field_, 1);
  ui::bindTheme(field_, [this](const ui::ThemeData& t) {
    QPalette palette = field_->palette();
    // A transparent base lets the card's fill show through the field.
    palette.setColor(QPalette::Base, Qt::transparent);
    palette.setColor(QPalette::Text, t.colorScheme.onSurface);
    palette.setColor(QPalette::PlaceholderText, t.colorScheme.hintText);
    field_->setPalette(palette);
  });
  // textEdited fires only for edits made by the user, so setSearchText does not call onSearch.
  connect(field_, &QLineEdit::textEdited, this, [this](const QString& text) {
    if (onSearch_) onSearch_(text);
  });
  searchRow->addWidget(box, 1);

  squareAdd_ = header_buttons::square(u"headerSquareAddButton"_qs, u"add"_qs, 26, ui::primaryColor(),
                                      ui::fixedColor(Qt::white), ui::mainButtonTextColor(), this);
  searchRow->addWidget(squareAdd_, 0, Qt::AlignVCenter);

  filters_ = new ui::Card(this);
  filters_->setObjectName("headerFiltersPill");
  filters_->setCornerRadius(16);
  filters_->setFill([](const ui::ThemeData& t) { return t.colorScheme.surface; });
  filters_->setBorder([](const ui::ThemeData& t) { return ui::withAlpha(t.colorScheme.outlineVariant, 0.5); });
  filters_->setFixedHeight(kSearchHeight);
  auto* filterRow = new QHBoxLayout(filters_);
  filterRow->setContentsMargins(18, 0, 20, 0);
  filterRow->setSpacing(8);
  filterRow->addWidget(new ui::IconView(
      u"tune"_qs, 20, [](const ui::ThemeData& t) { return t.colorScheme.onSurfaceVariant; }, filters_));
  filterRow->addWidget(new ui::TextLabel(
      u"Filters"_qs, {14, QFont::DemiBold}, [](const ui::ThemeData& t) { return t.colorScheme.onSurfaceVariant; },
      filters_));
  searchRow->addWidget(filters_, 0, Qt::AlignVCenter);
  column->addLayout(searchRow);

  // Both add buttons call the same callback; setWide shows only one of them at a time.
  for (ui::InkWell* button : {addButton_, squareAdd_}) {
    connect(button, &ui::InkWell::clicked, this, [this] {
      if (onAdd_) onAdd_();
    });
  }
  // Setting wide_ to true first gets setWide(false) past its early return, so the narrow
  // visibility is actually applied.
  wide_ = true;
  setWide(false);
}

void ListPageHeader::setWide(bool wide) {
  // A repeated call with the same value changes nothing.
  if (wide == wide_) return;
  wide_ = wide;
  addButton_->setVisible(wide);
  filters_->setVisible(wide);
  squareAdd_->setVisible(!wide);
}

void ListPageHeader::setSearchText(const QString& text) { field_->setText(text); }
