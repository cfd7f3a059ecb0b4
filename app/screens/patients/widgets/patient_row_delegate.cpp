/*
 * Paints one row of the patients table across six weighted cells: the avatar and name, the row's
 * number chip, phone, last visit, the status badge and four action buttons. actionRect places the
 * buttons in the last cell, and paint, hitAt and helpEvent all use it. Rows have a fixed height
 * and have no Row area, so only the buttons respond to presses.
 */
#include "screens/patients/widgets/patient_row_delegate.h"

#include <QAbstractItemView>
#include <QHelpEvent>
#include <QPainter>
#include <QToolTip>

#include "screens/patients/widgets/patient_painting.h"
#include "tables/patient_table_model.h"
#include "tables/patient_texts.h"
#include "ui/icon_painting.h"
#include "ui/theme_binding.h"
#include "widgets/table_card.h"

namespace {

using patient_painting::drawText;
using ui::drawIcon;

constexpr int kPatientRowAvatar = 36;
constexpr int kPatientRowCellGap = 8;
constexpr int kButtonGap = 6;
constexpr int kMaxButton = 34;

constexpr std::array<PatientDelegate::Action, 4> kActions{PatientDelegate::Action::Complete,
                                                          PatientDelegate::Action::Chart, PatientDelegate::Action::Edit,
                                                          PatientDelegate::Action::Delete};

}  // namespace

std::array<QRectF, 6> PatientRowDelegate::columns(const QRectF& row) {
  // The row is split into six cells; cell 5 holds the action buttons.
  return TableCard::columns(row, kColumnWeights, kInset);
}

// Every row is kRowHeight tall whatever its content.
QSize PatientRowDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const { return {200, kRowHeight}; }

QRect PatientRowDelegate::actionRect(const QRect& itemRect, const QModelIndex&, Action action) const {
  // None and Row have no rectangle, so a press in the table gives a button or None.
  if (action == Action::None || action == Action::Row) return {};
  const QRectF cell = columns(QRectF(itemRect))[5];
  // Four buttons share the cell with three gaps, capped at 34 and at least 20. Example: a cell 150
  // wide gives (150 - 18) / 4 = 33. A cell 60 wide gives 10, which is raised to 20.
  const int size = std::max(20, std::min(kMaxButton, int((cell.width() - 3 * kButtonGap) / 4)));
  const int top = int(cell.center().y()) - size / 2;
  for (size_t i = 0; i < kActions.size(); ++i) {
    if (kActions[i] == action) return QRect(int(cell.left()) + int(i) * (size + kButtonGap), top, size, size);
  }
  return {};
}

void PatientRowDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
  const ui::ColorScheme& c = ui::Theme::current().colorScheme;
  const auto* list = qobject_cast<const PatientListView*>(option.widget);
  QPainter& p = *painter;
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::TextAntialiasing);
  const QRectF row = option.rect;
  // A divider is drawn above every row but the first.
  if (index.row() > 0) {
    p.setPen(QPen(ui::withAlpha(c.outlineVariant, 0.5), 1));
    p.drawLine(QPointF(row.left() + kInset, row.top() + 0.5), QPointF(row.right() - kInset, row.top() + 0.5));
  }
  const std::array<QRectF, 6> cells = columns(row);
  // Each cell gives up 8 px on its right as the gap before the next.
  const auto cell = [&](int i) { return cells[size_t(i)].adjusted(0, 0, -kPatientRowCellGap, 0); };

  const QRectF patient = cell(0);
  const QRectF avatar(patient.left(), patient.center().y() - kPatientRowAvatar / 2.0, kPatientRowAvatar,
                      kPatientRowAvatar);
  p.setPen(Qt::NoPen);
  p.setBrush(ui::withAlpha(c.primary, 0.15));
  p.drawEllipse(avatar);
  drawText(p, avatar, index.data(PatientTableModel::AvatarTextRole).toString(), {12, QFont::Bold}, c.primaryText,
           Qt::AlignCenter);
  drawText(p, patient.adjusted(kPatientRowAvatar + 12, 0, 0, 0), index.data(PatientTableModel::NameRole).toString(),
           {14, QFont::DemiBold}, c.onSurface);

  const QColor sky = QColor::fromRgba(kChartColor);
  // The number comes from the row's position in the view, not from the patient record.
  const QString number = patient_texts::rowNumber(index.row());
  const ui::TextStyle numberStyle{12, QFont::Bold};
  const QRectF idCell = cell(1);
  // The chip is the text's width plus 20 wide and 26 tall, centred on the row.
  const QRectF chip(idCell.left(), row.center().y() - 13, patient_painting::textWidth(number, numberStyle) + 20, 26);
  p.setPen(Qt::NoPen);
  p.setBrush(ui::withAlpha(c.sky, 0.1));
  p.drawRoundedRect(chip, 8, 8);
  drawText(p, chip, number, numberStyle, c.skyText, Qt::AlignCenter);

  const QColor muted = ui::withAlpha(c.onSurface, 0.7);
  drawText(p, cell(2), index.data(PatientTableModel::PhoneRole).toString(), {14}, muted);
  drawText(p, cell(3), index.data(PatientTableModel::TableLastVisitRole).toString(), {14}, muted);

  const QVariant status = index.data(PatientTableModel::StatusRole);
  // With no status the table shows "Unknown", where the card shows "Active".
  const QString statusText = status.isValid() ? status.toString() : QStringLiteral("Unknown");
  const QSizeF badge = patient_painting::badgeSize(statusText, 12);
  p.save();
  // The clip keeps a long status from spilling into the next cell.
  p.setClipRect(cell(4));
  patient_painting::paintBadge(p, {cell(4).left(), row.center().y() - badge.height() / 2}, statusText, 12);
  p.restore();

  // Each tint in its hue, each icon in the hue's shade that stands out on it.
  struct ActionLook {
    QColor tint, icon;
    QString name;
  };
  // The looks are paired with kActions by index, so both must keep the order Complete, Chart,
  // Edit, Delete.
  const std::array<ActionLook, 4> looks{{
      {QColor::fromRgba(kCompleteColor), c.tintText(QColor::fromRgba(kCompleteColor)), "check_circle"},
      {sky, c.skyText, "medical_services"},
      {c.primary, c.primaryIcon, "edit"},
      {QColor::fromRgba(kDeleteColor), c.tintText(QColor::fromRgba(kDeleteColor)), "delete_outline"},
  }};
  for (size_t i = 0; i < kActions.size(); ++i) {
    const QRectF box = actionRect(option.rect, index, kActions[i]);
    const bool hovered = list && list->isHovered(index, kActions[i]);
    p.setPen(Qt::NoPen);
    p.setBrush(ui::withAlpha(looks[i].tint, hovered ? 0.2 : 0.1));
    p.drawRoundedRect(box, 8, 8);
    // The icon is 55% of the button's width. Example: a 34 px button gives int(18.7) = 18.
    drawIcon(p, looks[i].name, looks[i].icon, int(box.width() * 0.55), box.center());
  }
  p.restore();
}

QString PatientRowDelegate::actionTip(Action action) {
  switch (action) {
    case Action::Complete: return QStringLiteral("Complete Appointment");
    case Action::Chart: return QStringLiteral("Open Dental Chart");
    case Action::Edit: return QStringLiteral("Edit Patient");
    case Action::Delete: return QStringLiteral("Delete Patient");
    default: break;
  }
  // None and Row have no tooltip.
  return {};
}

bool PatientRowDelegate::helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                                   const QModelIndex& index) {
  if (event->type() == QEvent::ToolTip) {
    // Each of the four buttons is tried in turn, and the first that contains the pointer shows its
    // tip.
    for (Action action : kActions) {
      const QRect box = actionRect(option.rect, index, action);
      if (box.contains(event->pos())) {
        QToolTip::showText(event->globalPos(), actionTip(action), view->viewport(), box);
        return true;
      }
    }
  }
  // Off the buttons, or for any other help event, the tooltip is hidden, and the event is still
  // reported as handled.
  QToolTip::hideText();
  return true;
}
