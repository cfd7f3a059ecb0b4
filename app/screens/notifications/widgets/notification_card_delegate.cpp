/*
 * Paints each notification as a rounded card and measures it for the list. cardHeight and paint
 * share textWidth, titleHeight and bodyRect, so the measured and painted layouts agree. The fade
 * callback is read on each paint and sets both the opacity and a downward slide. Unread notices
 * get a primary-tinted border and a dot at the top right, and the dot narrows the text column.
 */
#include "screens/notifications/widgets/notification_card_delegate.h"

#include <cmath>

#include <QAbstractItemView>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include "tables/notification_table_model.h"
#include "ui/material_icons.h"
#include "ui/text_style.h"
#include "ui/theme.h"
#include "ui/theme_binding.h"

namespace {

constexpr int kBadgeToText = 16;
constexpr int kNotificationCardDot = 8;
constexpr int kDotGap = 12;
constexpr qreal kSlide = 30;

QFont titleFont() { return ui::fontFor({16, QFont::Bold}); }
QFont bodyFont() { return ui::fontFor({14}); }
QFont timeFont() { return ui::fontFor({12, QFont::DemiBold}); }

// Text runs from past the badge to the right padding; an unread card loses another 20 px (gap 12
// plus dot 8) to the dot.
qreal textWidth(int cardWidth, bool unread) {
  using D = NotificationCardDelegate;
  return cardWidth - 2 * D::kPadding - D::kBadge - kBadgeToText - (unread ? kDotGap + kNotificationCardDot : 0);
}

// Title and body wrap onto as many lines as they need.
QRectF wrappedRect(const QFont& font, const QString& text, qreal width) {
  if (text.isEmpty()) return {};
  // The width is held at 1 or more and the height left open at 1e6, so the rect returned is the
  // size of the wrapped text.
  return QFontMetricsF(font).boundingRect(QRectF(0, 0, std::max<qreal>(1, width), 1e6), Qt::TextWordWrap, text);
}

QRectF bodyRect(const QString& body, qreal width) { return wrappedRect(bodyFont(), body, width); }

qreal titleHeight(const QString& title, qreal width) {
  // An empty title still takes one line of height, so the body and time keep their place below it.
  return std::max(QFontMetricsF(titleFont()).height(), wrappedRect(titleFont(), title, width).height());
}

}  // namespace

NotificationCardDelegate::NotificationCardDelegate(std::function<qreal()> fade, QObject* parent)
    : QStyledItemDelegate(parent), fade_(std::move(fade)) {}

int NotificationCardDelegate::cardHeight(const QModelIndex& index, int width) {
  const bool unread = !index.data(NotificationTableModel::IsReadRole).toBool();
  const qreal text = textWidth(width, unread);
  const qreal title = titleHeight(index.data(NotificationTableModel::TitleRole).toString(), text);
  const qreal body = bodyRect(index.data(NotificationTableModel::BodyRole).toString(), text).height();
  const qreal time = QFontMetricsF(timeFont()).height();
  const qreal column = title + 4 + body + 8 + time;
  // The text column is title, 4, body, 8 and time. The card height is that column or the badge,
  // whichever is taller, plus padding above and below, rounded up. An empty body adds only its 12
  // px of gaps.
  return int(std::ceil(2 * kPadding + std::max<qreal>(kBadge, column)));
}

QSize NotificationCardDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
  int width = option.rect.width();
  // Measuring against the view's viewport width, when there is one, makes the cards fill the list.
  if (const auto* view = qobject_cast<const QAbstractItemView*>(option.widget)) width = view->viewport()->width();
  // kGap is added below each card; paint takes it back off the rect.
  return {width, cardHeight(index, width) + kGap};
}

void NotificationCardDelegate::paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const {
  const ui::ThemeData& theme = ui::Theme::current();
  const ui::ColorScheme& c = theme.colorScheme;
  const bool unread = !index.data(NotificationTableModel::IsReadRole).toBool();
  const bool appointment = index.data(NotificationTableModel::IsAppointmentRole).toBool();
  // With no callback, the card is drawn fully shown.
  const qreal t = fade_ ? std::clamp<qreal>(fade_(), 0, 1) : 1;

  p->save();
  p->setRenderHint(QPainter::Antialiasing);
  p->setRenderHint(QPainter::TextAntialiasing);
  p->setOpacity(t);
  // At t 0 the card is transparent and 30 px low; at t 0.5 it is half opaque and 15 px low.
  p->translate(0, kSlide * (1 - t));
  // Half-pixel insets keep the 1-px outline on pixel centres.
  const QRectF card = QRectF(option.rect).adjusted(0.5, 0.5, -0.5, -kGap - 0.5);

  // A soft shadow, then the card.
  p->setPen(Qt::NoPen);
  // Three rings, widest first, each add the same faint alpha, so the shadow darkens toward the
  // card; all are shifted 2 px down.
  for (int i = 3; i >= 1; --i) {
    p->setBrush(QColor(0, 0, 0, theme.isDark() ? 14 : 6));
    p->drawRoundedRect(card.translated(0, 2).adjusted(-i, -i + 1, i, i), 16 + i, 16 + i);
  }
  QPainterPath path;
  path.addRoundedRect(card, 16, 16);
  p->fillPath(path, c.surface);
  p->setPen(unread ? QPen(ui::withAlpha(c.primary, 0.1), 1) : QPen(ui::withAlpha(c.outlineVariant, 0.05), 1));
  p->setBrush(Qt::NoBrush);
  p->drawPath(path);

  // Booking notices use the primary colour for the badge, and others use the secondary colour.
  const QColor accent = appointment ? c.primary : c.secondary;
  const QRectF badge(card.left() + kPadding, card.top() + kPadding, kBadge, kBadge);
  p->setPen(Qt::NoPen);
  p->setBrush(ui::withAlpha(accent, 0.1));
  p->drawEllipse(badge);
  p->setFont(ui::MaterialIcons::font(20));
  p->setPen(appointment ? c.primaryIcon : c.unreadMark);
  p->drawText(badge, Qt::AlignCenter, ui::MaterialIcons::glyph(appointment ? u"calendar_today" : u"info_outline"));

  const qreal left = badge.right() + kBadgeToText;
  const qreal width = textWidth(int(option.rect.width()), unread);
  qreal y = card.top() + kPadding;
  p->setFont(titleFont());
  p->setPen(c.onSurface);
  const QString title = index.data(NotificationTableModel::TitleRole).toString();
  const qreal titleBox = titleHeight(title, width);
  p->drawText(QRectF(left, y, width, titleBox), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap, title);
  y += titleBox + 4;
  const QString body = index.data(NotificationTableModel::BodyRole).toString();
  const QRectF bodyBox = bodyRect(body, width);
  // An empty body draws nothing, but the 8 px gap after it still applies, as in cardHeight.
  if (!body.isEmpty()) {
    p->setFont(bodyFont());
    p->setPen(ui::withAlpha(c.onSurface, 0.6));
    p->drawText(QRectF(left, y, width, bodyBox.height()), Qt::TextWordWrap, body);
  }
  y += bodyBox.height() + 8;
  p->setFont(timeFont());
  p->setPen(c.primaryText);
  p->drawText(QRectF(left, y, width, QFontMetricsF(timeFont()).height()), Qt::AlignLeft | Qt::AlignVCenter,
              index.data(NotificationTableModel::TimeTextRole).toString());

  if (unread) {
    p->setPen(Qt::NoPen);
    p->setBrush(c.unreadMark);
    // The dot sits inside the padding at the top right, 4 px below the padding line.
    p->drawEllipse(QRectF(card.right() - kPadding - kNotificationCardDot, card.top() + kPadding + 4,
                          kNotificationCardDot, kNotificationCardDot));
  }
  p->restore();
}
