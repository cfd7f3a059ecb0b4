/*
 * Paints one treatment as a card. cardRect insets the item by the shadow room at both sides at a
 * fixed height, and actionRect puts the edit and delete buttons at its bottom right.
 * TreatmentListView hit-tests clicks with the same actionRect, so taps match the painted buttons.
 * paint eases the view's entrance progress, fades and lowers the card by it, then draws the
 * shadow, a corner glow, the border and the text through treatment_painting helpers.
 */
#include "screens/treatments/widgets/treatment_card_delegate.h"

#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include "screens/treatments/widgets/treatment_list_view.h"
#include "screens/treatments/widgets/treatment_painting.h"
#include "tables/treatment_table_model.h"
#include "ui/theme.h"
#include "ui/theme_binding.h"
#include "widgets/list_page_shadow.h"

namespace tp = treatment_painting;

namespace {

constexpr int kTreatmentCardShadowRoom = kListPageShadowRoom;  // at the sides, for the soft shadow
constexpr qreal kTreatmentCardRadius = 24;

}  // namespace

// The card is 256 px high however tall the item is; the item's extra 20 px is the gap below.
QRect TreatmentCardDelegate::cardRect(const QRect& item) {
  return {item.left() + kTreatmentCardShadowRoom, item.top(), item.width() - 2 * kTreatmentCardShadowRoom, kCardHeight};
}

// QRect::bottom() is top + height - 1, hence the +1. Example: card at y 0 gives bottom 255, so the
// buttons' top is 256 - 24 - 40 = 192. The edit button sits 52 px (40 + 12) left of the delete
// button.
QRect TreatmentCardDelegate::actionRect(const QRect& item, bool destructive) {
  const QRect card = cardRect(item);
  const int top = card.bottom() + 1 - kPadding - kButton;
  const int deleteLeft = card.right() + 1 - kPadding - kButton;
  if (destructive) return {deleteLeft, top, kButton, kButton};
  return {deleteLeft - kButtonGap - kButton, top, kButton, kButton};
}

// Example: t = 0.5 gives 1 - 0.0625 = 0.9375, so most of the motion happens early.
qreal TreatmentCardDelegate::easeOutQuart(qreal t) {
  const qreal u = 1 - t;
  return 1 - u * u * u * u;
}

QSize TreatmentCardDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const {
  // No width of its own: a card spans the view. The view keeps the first size
  // it is given, and a width taken then outlasts the page's scroll bar coming.
  return {0, kCardHeight + kGap};
}

// save/restore wraps everything, so opacity and translation do not leak into the next item.
// Outside TreatmentListView the card is fully shown. The card is lowered by kCardRise × (1 -
// shown) and rises as shown reaches 1.
void TreatmentCardDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                  const QModelIndex& index) const {
  const ui::ThemeData& theme = ui::Theme::current();
  const ui::ColorScheme& c = theme.colorScheme;
  QPainter& p = *painter;
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::TextAntialiasing);

  qreal shown = 1;
  if (const auto* view = qobject_cast<const TreatmentListView*>(option.widget)) {
    shown = easeOutQuart(view->appearance(index));
  }
  p.setOpacity(shown);
  p.translate(0, TreatmentListView::kCardRise * (1 - shown));

  const QRect card = cardRect(option.rect);
  QPainterPath shape;
  shape.addRoundedRect(QRectF(card), kTreatmentCardRadius, kTreatmentCardRadius);

  // A soft shadow below the panel.
  p.setPen(Qt::NoPen);
  // Three rounded rectangles, each 1 px larger, all 4 px lower, at low alpha; their overlap is
  // darkest near the card.
  for (int i = 1; i <= 3; ++i) {
    QPainterPath halo;
    halo.addRoundedRect(QRectF(card).adjusted(-i, -i + 4, i, i + 4), kTreatmentCardRadius + i,
                        kTreatmentCardRadius + i);
    p.fillPath(halo, ui::withAlpha(c.shadow, theme.isDark() ? 0.08 : 0.025));
  }
  p.fillPath(shape, c.surface);

  // A faint glow of the primary colour behind the top-right corner.
  p.save();
  // Clipped to the card so the 110 px glow, centred 10 px in from the corner, cannot spill outside
  // it.
  p.setClipPath(shape);
  const QPointF corner(card.right() - 10, card.top() + 10);
  QRadialGradient glow(corner, 110);
  glow.setColorAt(0, ui::withAlpha(c.primary, 0.14));
  glow.setColorAt(1, ui::withAlpha(c.primary, 0));
  p.fillRect(QRectF(corner.x() - 110, corner.y() - 110, 220, 220), glow);
  p.restore();

  p.setPen(QPen(ui::withAlpha(c.outlineVariant, 0.5), 1));
  p.setBrush(Qt::NoBrush);
  // Inset by half a pixel so the 1 px pen lands on pixel centres.
  p.drawRoundedRect(QRectF(card).adjusted(0.5, 0.5, -0.5, -0.5), kTreatmentCardRadius, kTreatmentCardRadius);

  const QRect inner = card.adjusted(kPadding, kPadding, -kPadding, -kPadding);
  const QColor dimmed = ui::withAlpha(c.onSurface, 0.6);

  // Top row: category badge, status indicator.
  constexpr int kTopRow = 32;
  const int topCentre = inner.top() + kTopRow / 2;
  // The pill stops short of the 32 px status circle plus a 12 px gap.
  tp::drawPill(p, inner.left(), topCentre, inner.width() - kTopRow - 12,
               index.data(TreatmentTableModel::CategoryRole).toString(), QStringLiteral("category"), c.primary,
               c.primaryText, {11, QFont::Bold, 0.5});
  const QColor status = tp::statusColor(index.data(TreatmentTableModel::ActiveRole).toBool());
  const QPointF statusCentre(inner.right() + 1 - kTopRow / 2.0, topCentre);
  p.setPen(Qt::NoPen);
  p.setBrush(ui::withAlpha(status, 0.12));
  // A tinted disc of radius 12 with a solid dot of radius 5 at its centre.
  p.drawEllipse(statusCentre, kTopRow / 2.0 - 4, kTopRow / 2.0 - 4);
  p.setBrush(status);
  p.drawEllipse(statusCentre, 5, 5);

  // Name, description.
  int y = inner.top() + kTopRow + 20;
  tp::drawLine(p, {inner.left(), y, inner.width(), 26}, index.data(TreatmentTableModel::NameRole).toString(),
               {18, QFont::Bold}, c.onSurface);
  y += 26 + 8;
  tp::drawLines(p, {inner.left(), y, inner.width(), 40}, index.data(TreatmentTableModel::DescriptionRole).toString(),
                {14}, dimmed, 2);

  // Divider, then fee and actions.
  const QRect edit = actionRect(option.rect, false);
  // The bottom block is measured from the edit button: divider 16 px above it, label just above
  // its top, fee ending 8 px before it.
  const int dividerY = edit.top() - 16;
  p.fillRect(QRect(inner.left(), dividerY, inner.width(), 1), ui::withAlpha(c.outlineVariant, 0.5));
  tp::drawLine(p, {inner.left(), edit.top() - 2, inner.width() / 2, 16}, QStringLiteral("Service Fee"),
               {11, QFont::Medium, 1.0}, dimmed);
  tp::drawLine(p, {inner.left(), edit.top() + 14, edit.left() - inner.left() - 8, 28},
               index.data(TreatmentTableModel::FeeTextRole).toString(), {18, QFont::Bold}, c.primaryText);
  tp::drawIconBox(p, edit, QStringLiteral("edit"), 18, c.primary, ui::withAlpha(c.onSurface, 0.15), 12);
  tp::drawIconBox(p, actionRect(option.rect, true), QStringLiteral("delete_outline"), 18, tp::destructiveRed(),
                  ui::withAlpha(tp::destructiveRed(), 0.3), 12);
  p.restore();
}
