/*
 * Lays out and paints one patient card from the model's roles, and gives the rectangles of its
 * controls for presses, hover and tooltips. sizeHint reaches chipLines, which counts the wrapped
 * lines of the small items from the Patient record. paint reaches layoutChips, which places the
 * same items from the roles. Both use wrapChipRow and the same cached widths, so the painted lines
 * match the height reserved for them. The width caches are shared mutable state, and
 * refreshMeasures empties them whenever the theme's font family changes. actionRect serves paint,
 * PatientDelegate::hitAt and helpEvent alike, so what is drawn, what is hovered and what is
 * pressed all share one geometry.
 */
#include "screens/patients/widgets/patient_card_delegate.h"

#include <algorithm>
#include <cmath>

#include <QAbstractItemView>
#include <QFontMetricsF>
#include <QHelpEvent>
#include <QLinearGradient>
#include <QPainter>
#include <QToolTip>

#include "screens/patients/widgets/animated_patient_list.h"
#include "screens/patients/widgets/patient_actions.h"
#include "screens/patients/widgets/patient_painting.h"
#include "tables/patient_table_model.h"
#include "tables/patient_texts.h"
#include "ui/color_mix.h"
#include "ui/elided_text.h"
#include "ui/icon_painting.h"
#include "ui/theme.h"
#include "ui/theme_binding.h"

namespace {

using patient_painting::drawText;
using ui::drawIcon;

// Pixel sizes of the card's layout. kChipsTop is the row's offset below the inner top. kSection is
// the space above and below the divider and above the buttons. kInfoHeight is the phone and
// last-visit line.
constexpr int kAvatarGap = 16;
constexpr int kNameHeight = 28;
constexpr int kChipsTop = 32;
constexpr int kChipsHeight = 24;
constexpr int kChipSpacing = 8;
constexpr int kLineSpacing = 4;
constexpr int kSection = 16;
constexpr int kInfoHeight = 20;
constexpr int kActionGap = 10;
constexpr qreal kBadgeFontSize = 11;
const ui::TextStyle kChipStyle{11, QFont::Bold};
const ui::TextStyle kSmallStyle{12, QFont::Medium};

// The three measures behind the width caches: the id text plus 16 of padding, the whole badge, and
// small text plus 1 px of slack. layoutChips subtracts these same extras when it has to cut a
// text.
qreal measureIdChip(const QString& text) { return patient_painting::textWidth(text, kChipStyle) + 16; }
qreal badgeWidth(const QString& text) { return patient_painting::badgeSize(text, kBadgeFontSize).width(); }
qreal smallWidth(const QString& text) { return patient_painting::textWidth(text, kSmallStyle) + 1; }

struct ActionLook {
  PatientDelegate::Action action;
  QString label;
  QString icon;
};

// A wrapping row: an item that does not fit after others starts a new line.
// Gives each item's left and line (in `placed`, when given) and the line count.
int wrapChipRow(const qreal* widths, int count, qreal rowWidth, std::pair<qreal, int>* placed = nullptr) {
  const qreal available = std::max<qreal>(0, rowWidth);
  qreal x = 0;
  int line = 0;
  for (int i = 0; i < count; ++i) {
    const qreal width = std::min(widths[i], available);
    // The x > 0 test keeps the first item of each line on that line however wide it is. The 0.5
    // gives way to rounding.
    if (x > 0 && x + width > available + 0.5) {
      ++line;
      x = 0;
    }
    if (placed) placed[i] = {x, line};
    x += width + kChipSpacing;
  }
  return line + 1;
}

// A booking counts as open when the role gives any valid value.
bool hasOpenBooking(const QModelIndex& index) { return index.data(PatientTableModel::OpenBookingRole).isValid(); }

// Gives the buttons from left to right. Complete appears only with an open booking, so there are
// always two or three, never zero; actionRect divides by this count.
std::vector<ActionLook> actionsOf(const QModelIndex& index) {
  std::vector<ActionLook> actions;
  if (hasOpenBooking(index)) actions.push_back({PatientDelegate::Action::Complete, "Complete", "check_circle"});
  actions.push_back({PatientDelegate::Action::Edit, "Edit", "description"});
  actions.push_back({PatientDelegate::Action::Chart, "Chart", "medical_services"});
  return actions;
}

}  // namespace

// Example: a wide card on one line is 2*20 + 58 + 0 + 16 + 1 + 16 + 20 + 16 + 44 = 211, where the
// 1 is the divider. A second line of small items adds 24 + 4 = 28.
int PatientCardDelegate::cardHeight(int chipRows) const {
  // Each further line of small items pushes everything below it down.
  const int extraLines = std::max(0, chipRows - 1) * (kChipsHeight + kLineSpacing);
  return 2 * padding() + avatarSize() + extraLines + kSection + 1 + kSection + kInfoHeight + kSection + kActionHeight;
}

qreal PatientCardDelegate::chipRowWidth(int cardWidth) const {
  // Example: a card 400 wide that is not compact gives 400 - 40 - 58 - 16 = 286 for the row.
  return cardWidth - 2 * padding() - avatarSize() - kAvatarGap;
}

qreal PatientCardDelegate::cachedWidth(QHash<QString, qreal>& cache, const QString& text,
                                       qreal (*measure)(const QString&)) const {
  const auto found = cache.constFind(text);
  if (found != cache.constEnd()) return *found;
  // The identifiers are many and change with every list: keep the cache bounded.
  if (cache.size() > 50000) cache.clear();
  return *cache.insert(text, measure(text));
}

void PatientCardDelegate::refreshMeasures() const {
  // layoutChips and chipLines call this before any measuring, so a width taken with an older
  // family is never reused. Filling the advances with 0 marks every character as unmeasured again.
  if (const QString& family = ui::Theme::current().fontFamily; family != measuredFamily_) {
    measuredFamily_ = family;
    idAdvances_.fill(0);
    idWidths_.clear();
    badgeWidths_.clear();
    smallWidths_.clear();
  }
}

const QString& PatientCardDelegate::activeText() {
  // A static is used so a reference can be returned. layoutChips and chipLines both use it as the
  // status when none is set, so they measure the same text.
  static const QString text = QStringLiteral("Active");
  return text;
}

const QString& PatientCardDelegate::ageStandInText() {
  static const QString text = QStringLiteral("• 0000 yrs");
  return text;
}

qreal PatientCardDelegate::idChipWidth(const QString& text) const {
  // Every list brings new identifiers, a few Latin letters and digits each:
  // their widths are summed from advances measured once. Kerning, left out,
  // moves the text by a fraction of a pixel, well inside the chip's padding.
  qreal width = 16;
  for (const QChar ch : text) {
    const char16_t code = ch.unicode();
    // One character outside the 128-entry table sends the whole text to measureIdChip and its
    // cache instead.
    if (code >= idAdvances_.size()) return cachedWidth(idWidths_, text, measureIdChip);
    qreal& advance = idAdvances_[code];
    // Example: "P-12" is 16 plus the advances of P, -, 1 and 2. Each advance is measured the first
    // time its character appears and reused after that.
    if (advance <= 0) advance = QFontMetricsF(ui::fontFor(kChipStyle)).horizontalAdvance(ch);
    width += advance;
  }
  return width;
}

std::vector<PatientCardDelegate::Chip> PatientCardDelegate::layoutChips(const QModelIndex& index, qreal rowWidth,
                                                                        int* lines) const {
  refreshMeasures();
  std::vector<Chip> items;
  items.reserve(4);
  // Each item starts at (0, 0) at its natural width; its place is set after wrapping.
  const auto add = [&](Chip::Kind kind, const QString& text, qreal width) {
    items.push_back({kind, text, QRectF(0, 0, width, kChipsHeight)});
  };
  const QString id = index.data(PatientTableModel::IdChipRole).toString();
  add(Chip::Kind::Id, id, idChipWidth(id));
  const QVariant status = index.data(PatientTableModel::StatusRole);
  const QString statusText = status.isValid() ? status.toString() : activeText();
  add(Chip::Kind::Status, statusText, cachedWidth(badgeWidths_, statusText, badgeWidth));
  const QString gender = index.data(PatientTableModel::GenderRole).toString();
  // Gender and age are added only when their text is non-empty, so there are two to four items,
  // which fits the arrays of 4 below.
  if (!gender.isEmpty()) add(Chip::Kind::Gender, gender, cachedWidth(smallWidths_, gender, smallWidth));
  const QString age = index.data(PatientTableModel::AgeTextRole).toString();
  if (!age.isEmpty()) add(Chip::Kind::Age, age, cachedWidth(smallWidths_, age, smallWidth));

  std::array<qreal, 4> widths{};
  std::array<std::pair<qreal, int>, 4> placed{};
  for (size_t i = 0; i < items.size(); ++i) widths[i] = items[i].rect.width();
  const int count = wrapChipRow(widths.data(), int(items.size()), rowWidth, placed.data());
  const qreal available = std::max<qreal>(0, rowWidth);
  for (size_t i = 0; i < items.size(); ++i) {
    Chip& chip = items[i];
    const qreal natural = chip.rect.width();
    const qreal width = std::min(natural, available);
    // Example: an id chip 140 wide in a row 100 wide is set to 100 wide, and its text is cut to
    // 84.
    if (width < natural) {
      // Alone on its line and still too wide: its text is cut.
      switch (chip.kind) {
        case Chip::Kind::Id: chip.text = ui::elidedText(chip.text, ui::fontFor(kChipStyle), width - 16); break;
        case Chip::Kind::Status:
          // badgeWidth({}) is the badge with no text, which is its padding alone.
          chip.text = ui::elidedText(chip.text, ui::fontFor({kBadgeFontSize, QFont::Bold}), width - badgeWidth({}));
          break;
        default: chip.text = ui::elidedText(chip.text, ui::fontFor(kSmallStyle), width - 1); break;
      }
    }
    // Line n starts n * 28 below the top of the row.
    chip.rect = QRectF(placed[i].first, placed[i].second * (kChipsHeight + kLineSpacing), width, kChipsHeight);
  }
  if (lines) *lines = count;
  return items;
}

std::vector<PatientCardDelegate::Chip> PatientCardDelegate::chips(const QRect& itemRect,
                                                                  const QModelIndex& index) const {
  std::vector<Chip> items = layoutChips(index, chipRowWidth(itemRect.width()), nullptr);
  // Moves the items from the row's origin to viewport coordinates: right of the avatar and
  // kChipsTop below the inner top.
  const QPointF origin(itemRect.left() + padding() + avatarSize() + kAvatarGap, itemRect.top() + padding() + kChipsTop);
  for (Chip& chip : items) chip.rect.translate(origin);
  return items;
}

QSize PatientCardDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
  // The cards span the list's width; their small items wrap to it.
  const auto* view = qobject_cast<const QAbstractItemView*>(option.widget);
  // The card takes the viewport's width when the widget is a view, else the option's rectangle.
  const int width = view ? view->viewport()->width() : option.rect.width();
  const Patient* patient = patient_actions::patientOf(index);
  // Without a patient record one line is assumed. The height includes kGap below the card; the
  // width of 200 is nominal.
  const int lines = patient ? chipLines(*patient, chipRowWidth(width)) : 1;
  return {200, cardHeight(lines) + kGap};
}

int PatientCardDelegate::chipLines(const Patient& patient, qreal rowWidth) const {
  // Asked of every card on each layout: the widths come from the record and
  // the measured texts, with no item laid out. The texts are those of the
  // model's roles.
  refreshMeasures();
  std::array<qreal, 4> widths{};
  int count = 0;
  widths[size_t(count++)] = idChipWidth(patient_texts::idChip(patient.id()));
  const QString& status = patient.status() ? *patient.status() : activeText();
  widths[size_t(count++)] = cachedWidth(badgeWidths_, status, badgeWidth);
  if (patient.gender() && !patient.gender()->isEmpty()) {
    widths[size_t(count++)] = cachedWidth(smallWidths_, *patient.gender(), smallWidth);
  }
  // The age reads the clock; most cards hold their items on one line even
  // with the widest age, and only the others are measured with their own.
  const int ageAt = count;
  widths[size_t(count++)] = cachedWidth(smallWidths_, ageStandInText(), smallWidth) + 4;
  int lines = wrapChipRow(widths.data(), count, rowWidth);
  if (lines == 1) return lines;
  const QString age = patient_texts::ageText(patient.age());
  // An empty age means no age chip is drawn, so only the items before it are wrapped.
  if (age.isEmpty()) return wrapChipRow(widths.data(), ageAt, rowWidth);
  widths[size_t(ageAt)] = cachedWidth(smallWidths_, age, smallWidth);
  return wrapChipRow(widths.data(), count, rowWidth);
}

QRect PatientCardDelegate::actionRect(const QRect& itemRect, const QModelIndex& index, Action action) const {
  // The card leaves out the gap below it; inner is the card less its padding.
  const QRect card(itemRect.left(), itemRect.top(), itemRect.width(), itemRect.height() - kGap);
  const QRect inner = card.adjusted(padding(), padding(), -padding(), -padding());
  switch (action) {
    case Action::None: return {};
    case Action::Row: return card;
    // The button sits flush with the inner right edge, because QRect::right() is one less than
    // left + width, and 4 px above the inner top.
    case Action::Delete: return QRect(inner.right() + 1 - kDeleteSize, inner.top() - 4, kDeleteSize, kDeleteSize);
    case Action::Complete:
    case Action::Edit:
    case Action::Chart: {
      const std::vector<ActionLook> actions = actionsOf(index);
      const int count = int(actions.size());
      // Example: inner 360 wide with three buttons gives (360 - 20) / 3 = 113 each, at offsets 0,
      // 123 and 246. Integer division can leave a pixel or two unused on the right.
      const int width = (inner.width() - (count - 1) * kActionGap) / count;
      const int top = inner.bottom() + 1 - kActionHeight;
      for (int i = 0; i < count; ++i) {
        if (actions[size_t(i)].action == action) {
          return QRect(inner.left() + i * (width + kActionGap), top, width, kActionHeight);
        }
      }
      // An action this card doesn't show, such as Complete without an open booking, gets an empty
      // rectangle, which hitAt never matches.
      return {};
    }
  }
  return {};
}

bool PatientCardDelegate::helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                                    const QModelIndex& index) {
  const QRect del = actionRect(option.rect, index, Action::Delete);
  // Only the delete button has a tooltip. Passing its rectangle keeps the tooltip up while the
  // pointer stays inside it.
  if (event->type() == QEvent::ToolTip && del.contains(event->pos())) {
    QToolTip::showText(event->globalPos(), QStringLiteral("Delete Patient"), view->viewport(), del);
    return true;
  }
  // Every other help event hides the tooltip. Returning true in all cases marks each event as
  // handled.
  QToolTip::hideText();
  return true;
}

void PatientCardDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
  const ui::ColorScheme& c = ui::Theme::current().colorScheme;
  const QColor muted = ui::withAlpha(c.onSurface, 0.6);
  const auto* list = qobject_cast<const AnimatedPatientList*>(option.widget);
  // A card outside an AnimatedPatientList is drawn fully entered; an entrance of 0 or less draws
  // nothing.
  const qreal in = list ? list->entrance(index.row()) : 1.0;
  if (in <= 0.0) return;
  QPainter& p = *painter;
  p.save();
  p.setOpacity(p.opacity() * in);
  // Example: an entrance of 0.5 draws at half opacity and half of kRise lower; both effects end at
  // 1.
  p.translate(0, AnimatedPatientList::kRise * (1.0 - in));
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::TextAntialiasing);

  const QRect item = option.rect;
  const QRectF cardBox(item.left(), item.top(), item.width(), item.height() - kGap);
  p.setPen(QPen(ui::withAlpha(c.outlineVariant, 0.6), 1));
  p.setBrush(c.surface);
  // The half-pixel inset puts the 1-px outline on whole pixels.
  p.drawRoundedRect(cardBox.adjusted(0.5, 0.5, -0.5, -0.5), 24, 24);
  const QRectF inner = cardBox.adjusted(padding(), padding(), -padding(), -padding());

  // Avatar.
  const QRectF avatar(inner.left(), inner.top(), avatarSize(), avatarSize());
  QLinearGradient fill(avatar.topLeft(), avatar.bottomRight());
  fill.setColorAt(0, c.primary);
  fill.setColorAt(1, ui::withAlpha(c.primary, 0.8));
  p.setPen(Qt::NoPen);
  p.setBrush(fill);
  p.drawEllipse(avatar);
  // The initials take the 18 or 20 point size depending on compact_.
  drawText(p, avatar, index.data(PatientTableModel::CardInitialsRole).toString(), {compact_ ? 18.0 : 20.0, QFont::Bold},
           Qt::white, Qt::AlignCenter);

  // Name and the delete button.
  const QRect del = actionRect(item, index, Action::Delete);
  const bool deleteHover = list && list->isHovered(index, Action::Delete);
  p.setPen(Qt::NoPen);
  p.setBrush(ui::withAlpha(QColor::fromRgba(kDeleteColor), deleteHover ? 0.16 : 0.08));
  p.drawRoundedRect(QRectF(del), 10, 10);
  drawIcon(p, u"delete_outline", QColor::fromRgba(kDeleteColor), 20, QRectF(del).center());
  const qreal textLeft = avatar.right() + kAvatarGap;
  // The name stops 8 px before the delete button and is cut with an ellipsis past that.
  drawText(p, QRectF(textLeft, inner.top(), del.left() - 8 - textLeft, kNameHeight),
           index.data(PatientTableModel::NameRole).toString(), {compact_ ? 16.0 : 18.0, QFont::Bold}, c.onSurface);

  // The small items under the name, on as many lines as they need.
  const std::vector<Chip> items = chips(item, index);
  for (const Chip& chip : items) {
    switch (chip.kind) {
      case Chip::Kind::Id: {
        const QRectF box = chip.rect.adjusted(0, 2, 0, -2);
        p.setPen(Qt::NoPen);
        p.setBrush(ui::withAlpha(c.primary, 0.1));
        p.drawRoundedRect(box, 6, 6);
        drawText(p, box, chip.text, kChipStyle, c.primaryText, Qt::AlignCenter);
        break;
      }
      case Chip::Kind::Status: {
        const qreal height = patient_painting::badgeSize(chip.text, kBadgeFontSize).height();
        patient_painting::paintBadge(p, {chip.rect.left(), chip.rect.top() + (kChipsHeight - height) / 2}, chip.text,
                                     kBadgeFontSize);
        break;
      }
      case Chip::Kind::Gender:
      case Chip::Kind::Age: drawText(p, chip.rect, chip.text, kSmallStyle, muted); break;
    }
  }
  // The gap between the last item's top and the first's is (lines - 1) * 28, the extra height
  // cardHeight reserved. The divider and everything below it move down by that much.
  const int extraLines = items.empty() ? 0 : int(std::lround(items.back().rect.top() - items.front().rect.top()));

  // Divider, then phone and last visit.
  const qreal dividerY = inner.top() + avatarSize() + extraLines + kSection + 0.5;
  p.setPen(QPen(ui::withAlpha(c.outlineVariant, 0.5), 1));
  p.drawLine(QPointF(inner.left(), dividerY), QPointF(inner.right(), dividerY));
  const qreal infoTop = dividerY + 0.5 + kSection;
  // Phone and last visit each take half the inner width, with 16 between them. Each icon is
  // centred 8 px in, and its text starts 24 px in.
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
    // Complete and Chart in the shades of their hues that white text reads on.
    QColor fillColour = look.action == Action::Complete ? c.whiteTextFill(QColor::fromRgba(kCompleteColor))
                        : look.action == Action::Chart  ? c.whiteTextFill(QColor::fromRgba(kChartColor))
                                                        : c.primary;
    // Hover lightens the fill by mixing in 8% white.
    if (list && list->isHovered(index, look.action)) fillColour = ui::mixColor(fillColour, Qt::white, 0.08);
    p.setPen(Qt::NoPen);
    p.setBrush(fillColour);
    p.drawRoundedRect(box, 12, 12);
    const ui::TextStyle labelStyle{14, QFont::Bold};
    // The label is capped at the box width less 40. The icon (18), a 6 px gap and the label are
    // centred together, and the icon is centred 9 px from their start.
    const qreal labelWidth = std::min(patient_painting::textWidth(look.label, labelStyle) + 1, box.width() - 40);
    const qreal contentWidth = 18 + 6 + labelWidth;
    const qreal startX = box.center().x() - contentWidth / 2;
    drawIcon(p, look.icon, Qt::white, 18, QPointF(startX + 9, box.center().y()));
    drawText(p, QRectF(startX + 24, box.top(), labelWidth, box.height()), look.label, labelStyle, Qt::white);
  }
  p.restore();
}
