/*
 * Builds the frame of a list table: a rounded surface panel holding a caption row sized by weights
 * and a one-pixel divider. The owning table later adds its rows under the divider with setRows.
 * The panel border and the divider line share one theme colour.
 */
#include "widgets/table_card.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "ui/card.h"
#include "ui/text_label.h"

namespace {

// A theme callback rather than a colour, so the border and the divider each resolve it for the
// current theme.
const ui::ThemeColor kTableCardDivider = [](const ui::ThemeData& t) {
  return ui::withAlpha(t.colorScheme.outlineVariant, 0.6);
};

}  // namespace

TableCard::TableCard(const QString& name, const QStringList& captions, std::span<const int> weights, int inset,
                     QWidget* parent)
    : ListPanel(parent) {
  setObjectName(name);
  setCornerRadius(24);
  setFill([](const ui::ThemeData& t) { return t.colorScheme.surface; });
  setBorder(kTableCardDivider, 1);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  auto* column = new QVBoxLayout(this);
  // The bottom margin of 8 leaves room under the last row, and zero spacing lets header, divider
  // and rows touch.
  column->setContentsMargins(0, 0, 0, 8);
  column->setSpacing(0);
  column->addWidget(buildHeader(name, captions, weights, inset));
  auto* divider = new ui::Card(this);
  divider->setCornerRadius(0);
  divider->setFill(kTableCardDivider);
  divider->setFixedHeight(1);
  column->addWidget(divider);
}

// layout() is the column built in the constructor, so the rows land after the divider.
void TableCard::setRows(QWidget* rows) { layout()->addWidget(rows); }

QWidget* TableCard::buildHeader(const QString& name, const QStringList& captions, std::span<const int> weights,
                                int inset) {
  auto* header = new QWidget(this);
  header->setObjectName(name + QStringLiteral("Header"));
  auto* row = new QHBoxLayout(header);
  row->setContentsMargins(inset, 18, inset, 18);
  row->setSpacing(0);
  for (qsizetype i = 0; i < captions.size(); ++i) {
    auto* label =
        new ui::TextLabel(captions[i], {12, QFont::DemiBold}, ui::tintTextColor(QColor::fromRgba(0xFF9E9E9E)), header);
    // The Ignored horizontal policy lets each label take only its stretch share, so long text does
    // not widen its column.
    label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    // A caption without a weight gets stretch 1: captions {A,B,C} with weights {2,1} stretch 2, 1
    // and 1.
    row->addWidget(label, i < qsizetype(weights.size()) ? weights[std::size_t(i)] : 1);
  }
  return header;
}
