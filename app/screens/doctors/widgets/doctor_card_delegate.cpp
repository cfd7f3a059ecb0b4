/*
 * Lays out and paints one doctor card per model row, with an edit bar and a square delete button
 * at its foot. Every rectangle is derived from the item rect and whether the row shows a phone
 * pill, through cardRect, deleteRect and editRect, so sizeHint, hit testing, tooltips and painting
 * agree on one geometry. paint reads the view's appearance progress for the row's id to fade and
 * slide the card in, and the view's hover state to tint the two buttons.
 */
#include "screens/doctors/widgets/doctor_card_delegate.h"

#include <QHelpEvent>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QToolTip>

#include "screens/doctors/widgets/action_icon.h"
#include "screens/doctors/widgets/doctor_avatar.h"
#include "tables/doctor_table_model.h"
#include "ui/elided_text.h"
#include "ui/icon_painting.h"
#include "ui/text_style.h"
#include "ui/theme.h"
#include "ui/theme_binding.h"
#include "widgets/list_page_shadow.h"

namespace {

constexpr int kDoctorCardShadow = kListPageShadowRoom;  // room on each side for the soft shadow
constexpr int kDoctorCardRadius = 24;
constexpr int kBand = 80;
constexpr int kAvatarTop = 24;
constexpr int kAvatarRadius = 45;
constexpr int kRing = 4;
constexpr int kDoctorCardPadding = 20;
constexpr int kActionHeight = 44;
const QColor kDoctorCardGreen(0xFF4CAF50);

bool isLast(const QModelIndex& index) { return index.row() == index.model()->rowCount() - 1; }
bool hasPhone(const QModelIndex& index) { return index.data(DoctorTableModel::HasPhonePillRole).toBool(); }

// Cards with a phone pill are kPhonePill taller, so rows in one list can differ in height.
int cardHeight(const QModelIndex& index) {
  return DoctorCardDelegate::kHeightWithoutPhone + (hasPhone(index) ? DoctorCardDelegate::kPhonePill : 0);
}

}  // namespace

// Inset by the shadow room on both sides and flush with the item's top; the room below comes from
// sizeHint.
QRect DoctorCardDelegate::cardRect(const QRect& itemRect, const QModelIndex& index) {
  return QRect(itemRect.left() + kDoctorCardShadow, itemRect.top(), itemRect.width() - 2 * kDoctorCardShadow,
               cardHeight(index));
}

QSize DoctorCardDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
  // Below each card is kGap to the next one; below the last, kDoctorCardShadow + 4, which leaves
  // room for its shadow.
  return {option.rect.width(), cardHeight(index) + (isLast(index) ? kDoctorCardShadow + 4 : kGap)};
}

QRect DoctorCardDelegate::deleteRect(const QRect& itemRect, const QModelIndex& index) const {
  const QRect card = cardRect(itemRect, index);
  // A 44-pixel square 20 pixels in from the card's right and bottom edges; for a card spanning x 0
  // to 399, it starts at x 336.
  return QRect(card.right() + 1 - kDoctorCardPadding - kActionHeight,
               card.bottom() + 1 - kDoctorCardPadding - kActionHeight, kActionHeight, kActionHeight);
}

QRect DoctorCardDelegate::editRect(const QRect& itemRect, const QModelIndex& index) const {
  const QRect card = cardRect(itemRect, index);
  const QRect del = deleteRect(itemRect, index);
  // From the left padding to 8 pixels before the delete button, on the same row; with the card
  // above, x 20 to 328, 308 wide.
  return QRect(card.left() + kDoctorCardPadding, del.top(), del.left() - 8 - (card.left() + kDoctorCardPadding),
               kActionHeight);
}

DoctorDelegate::Hit DoctorCardDelegate::hitAt(const QRect& itemRect, const QModelIndex& index,
                                              const QPoint& pos) const {
  if (deleteRect(itemRect, index).contains(pos)) return Hit::Delete;
  if (editRect(itemRect, index).contains(pos)) return Hit::Edit;
  return Hit::None;  // only the two buttons act on a card
}

bool DoctorCardDelegate::helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                                   const QModelIndex& index) {
  // Only the delete button has a tooltip; passing its rect makes the tooltip hide once the pointer
  // leaves the button.
  if (event->type() == QEvent::ToolTip && deleteRect(option.rect, index).contains(event->pos())) {
    QToolTip::showText(event->globalPos(), u"Delete Doctor"_qs, view->viewport(), deleteRect(option.rect, index));
    return true;
  }
  // Elsewhere any tooltip is hidden and the event still counts as handled, so the view shows no
  // tooltip of its own.
  QToolTip::hideText();
  return true;
}

void DoctorCardDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
  const ui::ThemeData& theme = ui::Theme::current();
  const QColor primary = theme.colorScheme.primary;
  const QColor onSurface = theme.colorScheme.onSurface;
  const QColor cardColor = theme.colorScheme.surface;
  const auto* view = qobject_cast<const DoctorListView*>(option.widget);
  // The row's id keys the appearance progress; without a DoctorListView the card is drawn fully
  // shown, at 1.
  const qreal t = view ? view->appearance(index.data(DoctorTableModel::IdRole).toString()) : 1.0;

  painter->save();
  painter->setRenderHint(QPainter::Antialiasing);
  painter->setOpacity(t);
  // At t = 0.5 the card is half opaque and sits kRise / 2 below its place, rising as t reaches 1.
  painter->translate(0, (1.0 - t) * kRise);
  const QRect card = cardRect(option.rect, index);

  // A soft shadow that deepens as the card comes in.
  painter->setPen(Qt::NoPen);
  // Layers step in by 2 pixels each and drop 3 down, every one at 2.5% alpha scaled by t, so
  // overlaps darken toward the card.
  for (int i = kDoctorCardShadow; i > 0; i -= 2) {
    painter->setBrush(ui::withAlpha(theme.colorScheme.shadow, 0.025 * t));
    painter->drawRoundedRect(QRectF(card).adjusted(-i, -i + 3, i, i + 3), kDoctorCardRadius + i, kDoctorCardRadius + i);
  }
  QPainterPath shape;
  shape.addRoundedRect(QRectF(card), kDoctorCardRadius, kDoctorCardRadius);
  painter->fillPath(shape, cardColor);
  painter->setPen(QPen(ui::withAlpha(theme.colorScheme.outlineVariant, 0.6), 1));
  painter->setBrush(Qt::NoBrush);
  painter->drawPath(shape);

  // The band and the avatar in a ring of the card's colour, with the green dot.
  painter->save();
  // Clipping to the card shape keeps the band inside the rounded top corners.
  painter->setClipPath(shape);
  QLinearGradient band(card.topLeft(), QPointF(card.left(), card.top() + kBand));
  band.setColorAt(0, ui::withAlpha(primary, 0.18));
  band.setColorAt(1, ui::withAlpha(primary, 0.01));
  painter->fillRect(QRect(card.left(), card.top(), card.width(), kBand), band);
  painter->restore();
  const QPointF centre(card.center().x() + 0.5, card.top() + kAvatarTop + kAvatarRadius);
  painter->setPen(Qt::NoPen);
  painter->setBrush(cardColor);
  // A disc 4 pixels wider than the avatar, in the card's colour, cuts a ring out of the band.
  painter->drawEllipse(centre, kAvatarRadius + kRing, kAvatarRadius + kRing);
  doctor_avatar::paint(
      *painter, QRectF(centre - QPointF(kAvatarRadius, kAvatarRadius), QSizeF(2 * kAvatarRadius, 2 * kAvatarRadius)),
      index, 32);
  // At 0.68 of the radius on both axes, the dot sits about 0.96 radii from the centre, on the
  // avatar's lower-right edge.
  const QPointF dot = centre + QPointF(kAvatarRadius * 0.68, kAvatarRadius * 0.68);
  painter->setBrush(Qt::white);
  painter->drawEllipse(dot, 9, 9);
  painter->setBrush(kDoctorCardGreen);
  painter->drawEllipse(dot, 6.5, 6.5);

  // The name and the specialty chip.
  int y = card.top() + kAvatarTop + 2 * kAvatarRadius + kRing + 14;
  // Text starts 132 pixels below the card's top: 24 above the avatar, its 90, the 4-pixel ring and
  // 14 more.
  const int innerWidth = card.width() - 2 * kDoctorCardPadding;
  const QFont nameFont = ui::fontFor({18, QFont::Bold});
  painter->setFont(nameFont);
  painter->setPen(onSurface);
  painter->drawText(QRect(card.left() + kDoctorCardPadding, y, innerWidth, 26), Qt::AlignCenter,
                    ui::elidedText(index.data(DoctorTableModel::NameRole).toString(), nameFont, innerWidth));
  y += 26 + 4;
  const QFont chipFont = ui::fontFor({11, QFont::Bold, 0.6});
  const QString chipText =
      ui::elidedText(index.data(DoctorTableModel::SpecialtyRole).toString().toUpper(), chipFont, innerWidth - 24);
  // The chip text is elided to 24 less than the inner width so its 12-pixel side padding still
  // fits, and min caps the chip at the inner width.
  const int chipWidth = std::min(innerWidth, QFontMetrics(chipFont).horizontalAdvance(chipText) + 24);
  const QRectF chip(card.center().x() + 0.5 - chipWidth / 2.0, y, chipWidth, 24);
  painter->setPen(Qt::NoPen);
  painter->setBrush(ui::withAlpha(primary, 0.12));
  painter->drawRoundedRect(chip, 12, 12);
  painter->setFont(chipFont);
  painter->setPen(theme.colorScheme.primaryText);
  painter->drawText(chip, Qt::AlignCenter, chipText);
  // Past the 24-pixel chip and 20 pixels of space to the stats panel.
  y += 24 + 20;

  // The stats panel.
  const bool phone = hasPhone(index);
  // 76 pixels hold the two stat cells; a phone adds kPhonePill to the panel, matching the taller
  // card from cardHeight.
  const QRectF panel(card.left() + kDoctorCardPadding, y, innerWidth, 76 + (phone ? kPhonePill : 0));
  painter->setPen(Qt::NoPen);
  painter->setBrush(ui::withAlpha(onSurface, 0.035));
  painter->drawRoundedRect(panel, 16, 16);
  const qreal half = panel.width() / 2;
  const QRectF left(panel.left(), panel.top() + 16, half, 44);
  const QRectF right(panel.left() + half, panel.top() + 16, half, 44);
  // A 1-pixel divider between the halves, 4 pixels shorter than the 44-pixel cells at each end.
  painter->fillRect(QRectF(panel.left() + half, panel.top() + 20, 1, 36),
                    ui::withAlpha(theme.colorScheme.outlineVariant, 0.8));
  const QFont valueFont = ui::fontFor({16, QFont::Bold});
  const QFont captionFont = ui::fontFor({12});
  // Each half gets a 24-pixel value line, elided 4 pixels in from each side, and a 20-pixel
  // caption under it.
  const auto cell = [&](const QRectF& box, const QString& value, const QString& caption) {
    painter->setFont(valueFont);
    painter->setPen(onSurface);
    painter->drawText(QRectF(box.left(), box.top(), box.width(), 24), Qt::AlignCenter,
                      ui::elidedText(value, valueFont, int(box.width()) - 8));
    painter->setFont(captionFont);
    painter->setPen(theme.colorScheme.mutedText);
    painter->drawText(QRectF(box.left(), box.top() + 24, box.width(), 20), Qt::AlignCenter, caption);
  };
  cell(left, index.data(DoctorTableModel::CardExperienceRole).toString(), u"Experience"_qs);
  cell(right, index.data(DoctorTableModel::FeeTextRole).toString(), u"Fee"_qs);
  if (phone) {
    const QFont phoneFont = ui::fontFor({13, QFont::Medium});
    const QString number =
        ui::elidedText(index.data(DoctorTableModel::PhoneRole).toString(), phoneFont, innerWidth - 64);
    // The number is elided to 64 less than the inner width; the pill adds 48: 34 on the left for
    // the phone icon centred at 22, 12 on the right and 2 spare.
    const int pillWidth = QFontMetrics(phoneFont).horizontalAdvance(number) + 48;
    // Its top sits 72 below the panel's top, in the area the phone pill adds below the stat cells.
    const QRectF pill(panel.center().x() - pillWidth / 2.0, panel.top() + 76 - 4, pillWidth, 32);
    painter->setPen(Qt::NoPen);
    painter->setBrush(cardColor);
    painter->drawRoundedRect(pill, 16, 16);
    ui::drawIcon(*painter, u"phone"_qs, primary, 16, QPointF(pill.left() + 22, pill.center().y()));
    painter->setFont(phoneFont);
    painter->setPen(onSurface);
    painter->drawText(pill.adjusted(34, 0, -12, 0), Qt::AlignVCenter | Qt::AlignLeft, number);
  }

  // The actions.
  const QRect edit = editRect(option.rect, index);
  // Hover comes from the view; with no DoctorListView, both buttons stay unhovered.
  const bool editHover = view && view->isHovered(index, Hit::Edit);
  painter->setPen(Qt::NoPen);
  painter->setBrush(ui::withAlpha(primary, editHover ? 0.16 : 0.1));
  painter->drawRoundedRect(QRectF(edit), 12, 12);
  const QFont editFont = ui::fontFor({14, QFont::Bold});
  const int editText = QFontMetrics(editFont).horizontalAdvance(u"Edit"_qs);
  // The 18-pixel icon, an 8-pixel gap and the word are centred as one group: the icon is centred
  // at startX + 9 and the text starts at startX + 26.
  const qreal startX = edit.center().x() - (18 + 8 + editText) / 2.0;
  ui::drawIcon(*painter, u"edit"_qs, primary, 18, QPointF(startX + 9, edit.center().y() + 0.5));
  painter->setFont(editFont);
  painter->setPen(theme.colorScheme.primaryText);
  painter->drawText(QRectF(startX + 26, edit.top(), editText + 2, edit.height()), Qt::AlignVCenter | Qt::AlignLeft,
                    u"Edit"_qs);
  const QRect del = deleteRect(option.rect, index);
  const bool deleteHover = view && view->isHovered(index, Hit::Delete);
  painter->setPen(Qt::NoPen);
  painter->setBrush(ui::withAlpha(action_icon::kDestructive, deleteHover ? 0.18 : 0.1));
  painter->drawRoundedRect(QRectF(del), 12, 12);
  // The delete icon is 22 pixels, centred in its 44-pixel square.
  ui::drawIcon(*painter, u"delete_outline"_qs, action_icon::kDestructive, 22, QRectF(del).center());
  // Balances the save at the top, undoing the opacity and the rise before the next row is painted.
  painter->restore();
}
