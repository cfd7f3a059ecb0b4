/*
 * Builds the treatments header as a column of two rows: the page title with the titled add button,
 * and a search row with a search card, a square add button and a Filters pill. The search card's
 * shadow takes kListPageShadowRoom around its panel, so the other rows and spacings are offset by
 * that room to line up with the panel. Both add buttons call params_.onAdd, and the field reports
 * user edits to params_.onSearch. setWide picks which of the controls show.
 */
#include "screens/treatments/widgets/treatments_header.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QVBoxLayout>

#include "ui/card.h"
#include "ui/icon_view.h"
#include "ui/ink_well.h"
#include "ui/text_button.h"
#include "ui/text_label.h"
#include "widgets/list_page_shadow.h"
#include "widgets/standard_page_header.h"

namespace {

constexpr int kRowHeight = 54;

ui::ThemeColor faintBorder() {
  return [](const ui::ThemeData& t) { return ui::withAlpha(t.colorScheme.outlineVariant, 0.6); };
}

ui::ThemeColor softShadow() {
  // The shadow is stronger on a dark theme (25% against 6%).
  return [](const ui::ThemeData& t) { return ui::withAlpha(t.colorScheme.shadow, t.isDark() ? 0.25 : 0.06); };
}

}  // namespace

TreatmentsHeader::TreatmentsHeader(Params params, QWidget* parent) : QWidget(parent), params_(std::move(params)) {
  setObjectName("treatmentsHeader");
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  // The search field keeps room for its shadow; the rest stands in by as much.
  constexpr int room = kListPageShadowRoom;
  // The search card's top shadow room adds to this spacing, leaving 32 px between the title row
  // and the panel.
  column->setSpacing(32 - room);

  auto* titleRow = new QHBoxLayout();
  // Inset by the shadow room so the title and the button line up with the panel's edges.
  titleRow->setContentsMargins(room, 0, room, 0);
  titleRow->setSpacing(16);
  titleRow->addWidget(new StandardPageHeader(QStringLiteral("Treatments"), QStringLiteral("Management"), this), 1,
                      Qt::AlignBottom);
  auto* add =
      new ui::TextButton(QStringLiteral("New Treatment"), ui::mainButtonTextColor(), QStringLiteral("add"), this);
  add->setObjectName("addTreatmentButton");
  add->setFill([](const ui::ThemeData& t) { return t.colorScheme.primary; });
  add->setInkColor(QColor(Qt::white));
  add->setCornerRadius(16);
  add->setPadding({24, 16, 24, 16});
  add->setTextStyle({15, QFont::Bold});
  add_ = add;
  titleRow->addWidget(add_, 0, Qt::AlignBottom);
  column->addLayout(titleRow);

  auto* searchRow = new QHBoxLayout();
  // There is no left margin because the card's own shadow room supplies it. The right margin and
  // the reduced spacing give the same room on the right and 16 px of visible gap after the panel.
  searchRow->setContentsMargins(0, 0, room, 0);
  searchRow->setSpacing(16 - room);
  auto* box = new ui::Card(this);
  box->setObjectName("treatmentsSearchBox");
  box->setCornerRadius(16);
  box->setFill([](const ui::ThemeData& t) { return t.colorScheme.surface; });
  box->setBorder([](const ui::ThemeData& t) { return t.colorScheme.fieldEdge; });
  box->setShadow(softShadow(), room, {0, 4});
  const QMargins shadowRoom = box->contentsMargins();
  // contentsMargins now hold the shadow room, so the panel itself stays kRowHeight tall.
  box->setFixedHeight(kRowHeight + shadowRoom.top() + shadowRoom.bottom());
  auto* inside = new QHBoxLayout(box);
  inside->setContentsMargins(shadowRoom + QMargins(16, 0, 16, 0));
  inside->setSpacing(12);
  inside->addWidget(new ui::IconView(
      QStringLiteral("search"), 22, [](const ui::ThemeData& t) { return t.colorScheme.primaryIcon; }, box));
  search_ = new QLineEdit(box);
  search_->setObjectName("treatmentsSearchField");
  search_->setFrame(false);
  search_->setPlaceholderText(QStringLiteral("Search by treatment name..."));
  // setText does not emit textEdited, so this start text never reaches onSearch.
  search_->setText(params_.searchText);
  inside->addWidget(search_, 1);
  searchRow->addWidget(box, 1);
  // The row's trailing controls sit level with the field's panel, not its shadow.
  const QMargins besideBox(0, shadowRoom.top(), 0, shadowRoom.bottom());

  auto* square = new ui::InkWell(this);
  square->setObjectName("squareAddButton");
  square->setFixedSize(kRowHeight, kRowHeight);
  square->setCornerRadius(16);
  square->setFill([](const ui::ThemeData& t) { return t.colorScheme.primary; });
  square->setInkColor(QColor(Qt::white));
  auto* plus = new QHBoxLayout(square);
  plus->setContentsMargins(0, 0, 0, 0);
  plus->addWidget(new ui::IconView(QStringLiteral("add"), 26, ui::mainButtonTextColor(), square), 0, Qt::AlignCenter);
  squareAdd_ = square;
  auto* squareHolder = new QWidget(this);
  auto* squareLayout = new QVBoxLayout(squareHolder);
  // Adding square to this layout reparents it to the holder, which is what setWide hides; the
  // margins keep it level with the panel.
  squareLayout->setContentsMargins(besideBox);
  squareLayout->addWidget(square);
  searchRow->addWidget(squareHolder);

  auto* pill = new ui::Card(this);
  pill->setObjectName("filtersPill");
  pill->setCornerRadius(16);
  pill->setFill([](const ui::ThemeData& t) { return t.colorScheme.surface; });
  pill->setBorder(faintBorder());
  auto* pillRow = new QHBoxLayout(pill);
  pillRow->setContentsMargins(20, 0, 20, 0);
  pillRow->setSpacing(8);
  pillRow->addWidget(new ui::IconView(QStringLiteral("tune"), 20, {}, pill));
  pillRow->addWidget(new ui::TextLabel(QStringLiteral("Filters"), {14, QFont::DemiBold}, {}, pill));
  pill->setFixedHeight(kRowHeight);
  auto* pillHolder = new QWidget(this);
  auto* pillLayout = new QVBoxLayout(pillHolder);
  pillLayout->setContentsMargins(besideBox);
  pillLayout->addWidget(pill);
  // The holder is stored rather than the card, so hiding it also drops the space of its margins.
  filters_ = pillHolder;
  searchRow->addWidget(pillHolder);
  column->addLayout(searchRow);

  // The field's own colours: no frame, see-through, a dimmed hint.
  ui::bindTheme(search_, [this](const ui::ThemeData& t) {
    QPalette palette = search_->palette();
    palette.setColor(QPalette::Base, Qt::transparent);
    palette.setColor(QPalette::Text, t.colorScheme.onSurface);
    palette.setColor(QPalette::PlaceholderText, t.colorScheme.hintText);
    search_->setPalette(palette);
    QFont font = search_->font();
    font.setPixelSize(15);
    search_->setFont(font);
  });

  // textEdited fires only on user edits, and each one hands the field's whole current text to
  // onSearch.
  connect(search_, &QLineEdit::textEdited, this, [this](const QString& text) {
    if (params_.onSearch) params_.onSearch(text);
  });
  const auto requestAdd = [this] {
    const auto onAdd = params_.onAdd;  // the action may replace this header
    if (onAdd) onAdd();
  };
  connect(add_, &ui::InkWell::clicked, this, requestAdd);
  connect(squareAdd_, &ui::InkWell::clicked, this, requestAdd);
  // Applies the starting visibility; setting wide_ alone would not hide the square button's
  // holder.
  setWide(true);
}

void TreatmentsHeader::setWide(bool wide) {
  wide_ = wide;
  add_->setVisible(wide);
  filters_->setVisible(wide);
  // squareAdd_'s parent is the holder made in the constructor.
  squareAdd_->parentWidget()->setVisible(!wide);
}
