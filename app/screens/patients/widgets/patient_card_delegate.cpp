#include "screens/patients/widgets/patient_card_delegate.h"

#include <QHelpEvent>
#include <QLinearGradient>
#include <QPainter>
#include <QToolTip>

#include "screens/patients/widgets/animated_patient_list.h"
#include "screens/patients/widgets/patient_painting.h"
#include "tables/patient_table_model.h"
#include "ui/theme_binding.h"

namespace {

using patient_painting::drawIcon;
using patient_painting::drawText;

constexpr int kAvatarGap = 16;
constexpr int kNameHeight = 28;
constexpr int kChipsTop = 32;
constexpr int kChipsHeight = 24;
constexpr int kSection = 16;
constexpr int kInfoHeight = 20;
constexpr int kActionGap = 10;

struct ActionLook {
  PatientDelegate::Action action;
  QString label;
  QString icon;
};

bool hasOpenBooking(const QModelIndex& index) { return index.data(PatientTableModel::OpenBookingRole).isValid(); }

std::vector<ActionLook> actionsOf(const QModelIndex& index) {
  std::vector<ActionLook> actions;
  if (hasOpenBooking(index)) actions.push_back({PatientDelegate::Action::Complete, "Complete", "check_circle"});
  actions.push_back({PatientDelegate::Action::Edit, "Edit", "description"});
  actions.push_back({PatientDelegate::Action::Chart, "Chart", "medical_services"});
  return actions;
}

}  // namespace

int PatientCardDelegate::cardHeight() const {
  return 2 * padding() + avatarSize() + kSection + 1 + kSection + kInfoHeight + kSection + kActionHeight;
}

QSize PatientCardDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const {
  return {200, cardHeight() + kGap};
}

QRect PatientCardDelegate::actionRect(const QRect& itemRect, const QModelIndex& index, Action action) const {
  const QRect card(itemRect.left(), itemRect.top(), itemRect.width(), cardHeight());
  const QRect inner = card.adjusted(padding(), padding(), -padding(), -padding());
  switch (action) {
    case Action::None: return {};
    case Action::Row: return card;
    case Action::Delete:
      return QRect(inner.right() + 1 - kDeleteSize, inner.top() - 4, kDeleteSize, kDeleteSize);
    case Action::Complete:
    case Action::Edit:
    case Action::Chart: {
      const std::vector<ActionLook> actions = actionsOf(index);
      const int count = int(actions.size());
      const int width = (inner.width() - (count - 1) * kActionGap) / count;
      const int top = inner.bottom() + 1 - kActionHeight;
      for (int i = 0; i < count; ++i) {
        if (actions[size_t(i)].action == action) {
          return QRect(inner.left() + i * (width + kActionGap), top, width, kActionHeight);
        }
      }
      return {};
    }
  }
  return {};
}

bool PatientCardDelegate::helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                                    const QModelIndex& index) {
  const QRect del = actionRect(option.rect, index, Action::Delete);
  if (event->type() == QEvent::ToolTip && del.contains(event->pos())) {
    QToolTip::showText(event->globalPos(), QStringLiteral("Delete Patient"), view->viewport(), del);
    return true;
  }
  QToolTip::hideText();
  return true;
}

void PatientCardDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                const QModelIndex& index) const {
  const ui::ColorScheme& c = ui::Theme::current().colorScheme;
  const QColor muted = ui::withAlpha(c.onSurface, 0.6);
  const auto* list = qobject_cast<const AnimatedPatientList*>(option.widget);
  const qreal in = list ? list->entrance(index.row()) : 1.0;
  if (in <= 0.0) return;
  QPainter& p = *painter;
  p.save();
  p.setOpacity(p.opacity() * in);
  p.translate(0, AnimatedPatientList::kRise * (1.0 - in));
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::TextAntialiasing);

  const QRect item = option.rect;
  const QRectF card = QRectF(item.left(), item.top(), item.width(), cardHeight()).adjusted(0.5, 0.5, -0.5, -0.5);
  p.setPen(QPen(ui::withAlpha(c.outlineVariant, 0.6), 1));
  p.setBrush(c.surface);
  p.drawRoundedRect(card, 24, 24);
  const QRectF inner = QRectF(item.left(), item.top(), item.width(), cardHeight())
                           .adjusted(padding(), padding(), -padding(), -padding());

  // Avatar.
  const QRectF avatar(inner.left(), inner.top(), avatarSize(), avatarSize());
  QLinearGradient fill(avatar.topLeft(), avatar.bottomRight());
  fill.setColorAt(0, c.primary);
  fill.setColorAt(1, ui::withAlpha(c.primary, 0.8));
  p.setPen(Qt::NoPen);
  p.setBrush(fill);
  p.drawEllipse(avatar);
  drawText(p, avatar, index.data(PatientTableModel::CardInitialsRole).toString(), {compact_ ? 18.0 : 20.0, QFont::Bold},
           Qt::white, Qt::AlignCenter);

  // Name and the delete button.
  const QRect del = actionRect(item, index, Action::Delete);
  const bool deleteHover = list && list->isHovered(index, Action::Delete);
  p.setPen(Qt::NoPen);
  p.setBrush(ui::withAlpha(QColor::fromRgba(kDeleteColor), deleteHover ? 0.16 : 0.08));
  p.drawRoundedRect(QRectF(del), 10, 10);
  drawIcon(p, "delete_outline", QColor::fromRgba(kDeleteColor), 20, QRectF(del).center());
  const qreal textLeft = avatar.right() + kAvatarGap;
  drawText(p, QRectF(textLeft, inner.top(), del.left() - 8 - textLeft, kNameHeight),
           index.data(PatientTableModel::NameRole).toString(), {compact_ ? 16.0 : 18.0, QFont::Bold}, c.onSurface);

  // The small items under the name; an item that does not fit is left out.
  const qreal chipsTop = inner.top() + kChipsTop;
  qreal x = textLeft;
  const qreal right = inner.right();
  const auto fits = [&](qreal width) { return x + width <= right + 0.5; };
  const QString chip = index.data(PatientTableModel::IdChipRole).toString();
  const ui::TextStyle chipStyle{11, QFont::Bold};
  const qreal chipWidth = patient_painting::textWidth(chip, chipStyle) + 16;
  if (fits(chipWidth)) {
    const QRectF box(x, chipsTop + 2, chipWidth, kChipsHeight - 4);
    p.setPen(Qt::NoPen);
    p.setBrush(ui::withAlpha(c.primary, 0.1));
    p.drawRoundedRect(box, 6, 6);
    drawText(p, box, chip, chipStyle, c.primary, Qt::AlignCenter);
    x += chipWidth + 8;
  }
  const QVariant status = index.data(PatientTableModel::StatusRole);
  const QString statusText = status.isValid() ? status.toString() : QStringLiteral("Active");
  const QSizeF badge = patient_painting::badgeSize(statusText, 11);
  if (fits(badge.width())) {
    patient_painting::paintBadge(p, {x, chipsTop + (kChipsHeight - badge.height()) / 2}, statusText, 11);
    x += badge.width() + 8;
  }
  const ui::TextStyle smallStyle{12, QFont::Medium};
  const QString gender = index.data(PatientTableModel::GenderRole).toString();
  const QString age = index.data(PatientTableModel::AgeTextRole).toString();
  for (const QString& text : {gender, age}) {
    if (text.isEmpty()) continue;
    const qreal width = patient_painting::textWidth(text, smallStyle) + 1;
    if (!fits(width)) break;
    drawText(p, QRectF(x, chipsTop, width, kChipsHeight), text, smallStyle, muted);
    x += width + 8;
  }

  // Divider, then phone and last visit.
  const qreal dividerY = inner.top() + avatarSize() + kSection + 0.5;
  p.setPen(QPen(ui::withAlpha(c.outlineVariant, 0.5), 1));
  p.drawLine(QPointF(inner.left(), dividerY), QPointF(inner.right(), dividerY));
  const qreal infoTop = dividerY + 0.5 + kSection;
  const qreal half = (inner.width() - 16) / 2;
  const QString phone = index.data(PatientTableModel::PhoneRole).toString();
  const std::pair<QString, QString> infos[] = {
      {"phone", phone.isEmpty() ? QStringLiteral("No phone") : phone},
      {"calendar_today", index.data(PatientTableModel::CardLastVisitRole).toString()}};
  for (int i = 0; i < 2; ++i) {
    const qreal left = inner.left() + i * (half + 16);
    drawIcon(p, infos[i].first, muted, 16, QPointF(left + 8, infoTop + kInfoHeight / 2.0));
    drawText(p, QRectF(left + 24, infoTop, half - 24, kInfoHeight), infos[i].second, {13}, muted);
  }

  // Actions.
  for (const ActionLook& look : actionsOf(index)) {
    const QRectF box = actionRect(item, index, look.action);
    QColor fillColour = look.action == Action::Complete ? QColor::fromRgba(kCompleteColor)
                        : look.action == Action::Chart  ? QColor::fromRgba(kChartColor)
                                                        : c.primary;
    if (list && list->isHovered(index, look.action)) fillColour = fillColour.lighter(110);
    p.setPen(Qt::NoPen);
    p.setBrush(fillColour);
    p.drawRoundedRect(box, 12, 12);
    const ui::TextStyle labelStyle{14, QFont::Bold};
    const qreal labelWidth = std::min(patient_painting::textWidth(look.label, labelStyle) + 1, box.width() - 40);
    const qreal contentWidth = 18 + 6 + labelWidth;
    const qreal startX = box.center().x() - contentWidth / 2;
    drawIcon(p, look.icon, Qt::white, 18, QPointF(startX + 9, box.center().y()));
    drawText(p, QRectF(startX + 24, box.top(), labelWidth, box.height()), look.label, labelStyle, Qt::white);
  }
  p.restore();
}
