/*
 * Paints one treatment as a table row of six columns across the row minus its side padding, with
 * widths in proportion to kWeights. The columns hold the name over the description, a category
 * pill, the duration, the fee, a status dot with its text, and edit and delete icon boxes. columns
 * and actionRect are static and need only the row rectangle, so any caller gets the same boxes
 * paint draws.
 */
#include "screens/treatments/widgets/treatment_row_delegate.h"

#include <numeric>

#include <QPainter>

#include "screens/treatments/widgets/treatment_painting.h"
#include "tables/treatment_table_model.h"
#include "ui/theme.h"
#include "ui/theme_binding.h"

namespace tp = treatment_painting;

std::array<QRect, 6> TreatmentRowDelegate::columns(const QRect& row) {
  const int total = std::accumulate(kWeights.begin(), kWeights.end(), 0);
  const QRect inner = row.adjusted(kPaddingX, 0, -kPaddingX, 0);
  std::array<QRect, 6> rects;
  int x = inner.left();
  int used = 0;
  for (std::size_t i = 0; i < kWeights.size(); ++i) {
    used += kWeights[i];
    // Each right edge comes from the running weight sum, so rounding never piles up and the last
    // column ends on the inner right edge. An 800 px inner width gives edges at 266, 444, 533,
    // 622, 711 and 800.
    const int right = inner.left() + inner.width() * used / total;
    rects[i] = QRect(x, row.top(), right - x, row.height());
    x = right;
  }
  return rects;
}

QRect TreatmentRowDelegate::actionRect(const QRect& row, bool destructive) {
  const QRect column = columns(row)[5];
  const int top = row.top() + (row.height() - kIconBox) / 2;
  // The delete box sits flush with the last column's right edge, and the edit box sits kIconGap to
  // its left; in a 76 px row both start 20 px down.
  const int deleteLeft = column.right() + 1 - kIconBox;
  if (destructive) return {deleteLeft, top, kIconBox, kIconBox};
  return {deleteLeft - kIconGap - kIconBox, top, kIconBox, kIconBox};
}

QSize TreatmentRowDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const {
  return {0, kRowHeight};  // spans the view, as a card does
}

void TreatmentRowDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                 const QModelIndex& index) const {
  const ui::ThemeData& theme = ui::Theme::current();
  const ui::ColorScheme& c = theme.colorScheme;
  QPainter& p = *painter;
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::TextAntialiasing);
  const QRect row = option.rect;
  const auto col = columns(row);
  constexpr int kGap = 12;  // between a column's content and the next column
  const QColor dimmed = ui::withAlpha(c.onSurface, 0.6);

  if (option.state & QStyle::State_MouseOver) p.fillRect(row, ui::withAlpha(c.primary, 0.04));

  // Name over a one-line description.
  const QRect first = col[0].adjusted(0, 0, -kGap, 0);
  const int nameHeight = 20, descHeight = 18;
  // Centres the 20 + 4 + 18 px block, 17 px from the top in a 76 px row.
  const int top = row.top() + (row.height() - nameHeight - 4 - descHeight) / 2;
  tp::drawLine(p, {first.left(), top, first.width(), nameHeight}, index.data(TreatmentTableModel::NameRole).toString(),
               {15, QFont::Bold}, c.onSurface);
  tp::drawLine(p, {first.left(), top + nameHeight + 4, first.width(), descHeight},
               index.data(TreatmentTableModel::DescriptionRole).toString(), {13}, dimmed);

  tp::drawPill(p, col[1].left(), row.center().y(), col[1].width() - kGap,
               index.data(TreatmentTableModel::CategoryRole).toString(), {}, c.primary, c.primaryText,
               {11, QFont::Bold, 0.5});

  tp::drawLine(p, col[2].adjusted(0, 0, -kGap, 0), index.data(TreatmentTableModel::DurationTextRole).toString(), {14},
               c.onSurface);
  tp::drawLine(p, col[3].adjusted(0, 0, -kGap, 0), index.data(TreatmentTableModel::FeeTextRole).toString(),
               {14, QFont::Bold}, c.primaryText);

  const bool active = index.data(TreatmentTableModel::ActiveRole).toBool();
  const QColor status = tp::statusColor(active);
  // The dot's 10 px diameter puts its left edge on the column's start; the status text starts 18
  // px in, past the dot.
  tp::drawGlowDot(p, QPointF(col[4].left() + 5, row.center().y()), 10, status);
  tp::drawLine(p, col[4].adjusted(18, 0, -kGap, 0), index.data(TreatmentTableModel::StatusTextRole).toString(),
               {14, QFont::DemiBold}, c.tintText(status));

  tp::drawIconBox(p, actionRect(row, false), QStringLiteral("edit_note"), 20, dimmed, ui::withAlpha(c.onSurface, 0.12),
                  10);
  tp::drawIconBox(p, actionRect(row, true), QStringLiteral("cleaning_services"), 20, tp::destructiveRed(),
                  ui::withAlpha(tp::destructiveRed(), 0.3), 10);

  // A divider between rows.
  const int rows = index.model()->rowCount();
  // Every row but the last gets a 1 px divider on its own bottom pixel row, drawn with
  // antialiasing off so it stays sharp.
  if (index.row() < rows - 1) {
    p.setRenderHint(QPainter::Antialiasing, false);
    p.fillRect(QRect(row.left(), row.bottom(), row.width(), 1), ui::withAlpha(c.outlineVariant, 0.5));
  }
  p.restore();
}
