/*
 * Lays out each table row as six columns and paints the doctor's avatar, name and short id,
 * specialty pill, experience, fee, contact lines and two action icons in them. columns() shares
 * the width by kWeights and then moves room toward columns whose texts would be cut, using the
 * widths that needsOf() measures over the whole model. needsOf() measures with the same fonts,
 * paddings and gaps that paint() uses, so a text is elided only when the row really lacks room.
 * editRect() and deleteRect() are derived from the last column, so hitAt() tests the same
 * rectangles that paint() draws.
 */
#include "screens/doctors/widgets/doctor_row_delegate.h"

#include <QFontDatabase>
#include <QPainter>

#include "screens/doctors/widgets/action_icon.h"
#include "screens/doctors/widgets/doctor_avatar.h"
#include "tables/doctor_table_model.h"
#include "ui/elided_text.h"
#include "ui/text_style.h"
#include "ui/theme.h"
#include "ui/theme_binding.h"

namespace {

// A 48-pixel avatar circle; needsOf() and paint() both use it for where the name starts.
constexpr int kDoctorRowAvatarRadius = 24;
// Space kept free at the right of each text column, so neighbouring texts never touch.
constexpr int kColumnGap = 12;

QFont monospace(qreal pixelSize) {
  QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  font.setPixelSize(int(pixelSize));
  return font;
}

}  // namespace

// Example: rect width 1048 leaves 1000 after the side padding, and weights summing to 10 give 300,
// 200, 100, 100, 200, 100. If column 2 needs 150 (50 missing) while column 0 needs 200 (100 spare)
// and column 3 needs 80 (20 spare), column 2 grows by 50, column 0 gives 100·50/120 ≈ 41.7 and
// column 3 gives 20·50/120 ≈ 8.3. The total stays 1000.
std::array<QRect, 6> DoctorRowDelegate::columns(const QRect& rect, const Widths& needs) {
  const QRect content = rect.adjusted(kSidePadding, 0, -kSidePadding, 0);
  int total = 0;
  for (int weight : kWeights) total += weight;
  std::array<double, 6> widths{};
  double missing = 0, spare = 0;
  for (size_t i = 0; i < widths.size(); ++i) {
    widths[i] = content.width() * double(kWeights[i]) / total;
    // A column whose need is 0, as with the default needs, neither takes nor gives room.
    if (needs[i] > widths[i]) {
      missing += needs[i] - widths[i];
    } else if (needs[i] > 0) {
      spare += widths[i] - needs[i];
    }
  }
  // What the short columns lack, as far as the others can give it, each in
  // proportion to its lack or its spare room.
  const double moved = std::min(missing, spare);
  // moved is positive only when both missing and spare are, so neither division below can be by
  // zero.
  if (moved > 0) {
    for (size_t i = 0; i < widths.size(); ++i) {
      if (needs[i] > widths[i]) {
        widths[i] += (needs[i] - widths[i]) * moved / missing;
      } else if (needs[i] > 0) {
        // No giver drops below its own need, since each gives at most its spare and moved never
        // exceeds the total spare.
        widths[i] -= (widths[i] - needs[i]) * moved / spare;
      }
    }
  }
  std::array<QRect, 6> cells;
  // x stays a double and each cell's edges are rounded from the running x, so cells abut with no
  // gaps and rounding does not add up across the row.
  double x = content.left();
  for (size_t i = 0; i < cells.size(); ++i) {
    cells[i] = QRect(int(std::lround(x)), rect.top(), int(std::lround(x + widths[i]) - std::lround(x)), rect.height());
    x += widths[i];
  }
  return cells;
}

DoctorRowDelegate::Widths DoctorRowDelegate::needsOf(const QAbstractItemModel* model) {
  Widths needs{};
  // The action column always needs two icon boxes and the 8-pixel gap between them, model or not.
  needs[5] = 2 * action_icon::kBoxSize + 8;
  if (!model) return needs;
  const QFontMetrics name(ui::fontFor({15, QFont::Bold})), id(monospace(12)), pill(ui::fontFor({11, QFont::Bold, 0.5})),
      body(ui::fontFor({14, QFont::Medium})), fee(ui::fontFor({14, QFont::Bold})), email(ui::fontFor({14})),
      phone(ui::fontFor({12}));
  const auto text = [model](int row, int role) { return model->index(row, 0).data(role).toString(); };
  for (int row = 0; row < model->rowCount(); ++row) {
    const int professional = std::max(name.horizontalAdvance(text(row, DoctorTableModel::NameRole)),
                                      id.horizontalAdvance(text(row, DoctorTableModel::ShortIdRole)));
    // Avatar, the 14-pixel gap after it, the wider of name and short id, then the column gap,
    // mirroring the text position in paint().
    needs[0] = std::max(needs[0], 2 * kDoctorRowAvatarRadius + 14 + professional + kColumnGap);
    // Measured upper-cased with the pill's 24 pixels of padding, as paint() draws it.
    needs[1] = std::max(needs[1],
                        pill.horizontalAdvance(text(row, DoctorTableModel::SpecialtyRole).toUpper()) + 24 + kColumnGap);
    needs[2] =
        std::max(needs[2], body.horizontalAdvance(text(row, DoctorTableModel::TableExperienceRole)) + kColumnGap);
    needs[3] = std::max(needs[3], fee.horizontalAdvance(text(row, DoctorTableModel::FeeTextRole)) + kColumnGap);
    // The contact column holds the e-mail over the phone line, so it needs the wider of the two.
    needs[4] = std::max(needs[4], std::max(email.horizontalAdvance(text(row, DoctorTableModel::EmailRole)),
                                           phone.horizontalAdvance(text(row, DoctorTableModel::ContactLineRole))) +
                                      kColumnGap);
  }
  // A little room for rounding and the ellipsis test's own measure.
  for (int& need : needs) need += 2;
  return needs;
}

QSize DoctorRowDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const {
  // Rows are a fixed 80 pixels tall and span the option's width.
  return {option.rect.width(), kRowHeight};
}

QRect DoctorRowDelegate::deleteRect(const QRect& itemRect, const QModelIndex&) const {
  // The delete box sits at the right edge of the last column, centred vertically.
  const QRect cell = columns(itemRect, needs_)[5];
  return QRect(cell.right() + 1 - action_icon::kBoxSize, cell.center().y() - action_icon::kBoxSize / 2,
               action_icon::kBoxSize, action_icon::kBoxSize);
}

QRect DoctorRowDelegate::editRect(const QRect& itemRect, const QModelIndex& index) const {
  // Edit is one box plus 8 pixels to the left of delete, the layout needsOf() reserves.
  return deleteRect(itemRect, index).translated(-(action_icon::kBoxSize + 8), 0);
}

DoctorDelegate::Hit DoctorRowDelegate::hitAt(const QRect& itemRect, const QModelIndex& index, const QPoint& pos) const {
  if (!itemRect.contains(pos)) return Hit::None;
  // Delete is tested before edit, and any other point inside the row is the row itself.
  if (deleteRect(itemRect, index).contains(pos)) return Hit::Delete;
  if (editRect(itemRect, index).contains(pos)) return Hit::Edit;
  return Hit::Row;
}

void DoctorRowDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
  const ui::ThemeData& theme = ui::Theme::current();
  const QColor onSurface = theme.colorScheme.onSurface;
  const QColor dimmed = theme.colorScheme.onSurfaceVariant;
  const QColor primary = theme.colorScheme.primary;
  // When the painted widget is not a DoctorListView, the view is null and no hover highlights are
  // drawn.
  const auto* view = qobject_cast<const DoctorListView*>(option.widget);
  const QRect r = option.rect;
  painter->save();
  painter->setRenderHint(QPainter::Antialiasing);
  // A half-transparent separator on the bottom pixel of every row but the last.
  if (index.row() < index.model()->rowCount() - 1) {
    painter->fillRect(QRect(r.left(), r.bottom(), r.width(), 1), ui::withAlpha(theme.colorScheme.outlineVariant, 0.5));
  }
  // The same columns and needs as hitAt(), so the drawn icons match where presses land.
  const std::array<QRect, 6> cells = columns(r, needs_);
  const int midY = r.center().y();

  // The professional.
  const QRect first = cells[0];
  const QRectF avatar(first.left(), midY - kDoctorRowAvatarRadius, 2 * kDoctorRowAvatarRadius,
                      2 * kDoctorRowAvatarRadius);
  doctor_avatar::paint(*painter, avatar, index, 18);
  const int textLeft = int(avatar.right()) + 14;
  // The text stops a column gap short of the column's right edge.
  const int textWidth = first.right() - kColumnGap - textLeft;
  const QFont nameFont = ui::fontFor({15, QFont::Bold});
  painter->setFont(nameFont);
  painter->setPen(onSurface);
  // The name ends at the row's middle line and the short id starts two pixels below it, stacking
  // the two around the centre.
  painter->drawText(QRect(textLeft, midY - 22, textWidth, 22), Qt::AlignLeft | Qt::AlignBottom,
                    ui::elidedText(index.data(DoctorTableModel::NameRole).toString(), nameFont, textWidth));
  const QFont idFont = monospace(12);
  painter->setFont(idFont);
  painter->setPen(ui::withAlpha(dimmed, 0.8));
  painter->drawText(QRect(textLeft, midY + 2, textWidth, 18), Qt::AlignLeft | Qt::AlignTop,
                    ui::elidedText(index.data(DoctorTableModel::ShortIdRole).toString(), idFont, textWidth));

  // The specialty pill, left-aligned, at most the column's width.
  const QFont pillFont = ui::fontFor({11, QFont::Bold, 0.5});
  const int pillMax = cells[1].width() - kColumnGap;
  const QString specialty = index.data(DoctorTableModel::SpecialtyRole).toString().toUpper();
  // Eliding to 24 pixels under the cap leaves room for the pill's padding.
  const QString pillText = ui::elidedText(specialty, pillFont, pillMax - 24);
  // Example: text 60 pixels wide gives an 84-pixel pill unless the column allows less.
  const int pillWidth = std::min(pillMax, QFontMetrics(pillFont).horizontalAdvance(pillText) + 24);
  // max(0, ...) keeps the pill's width from going negative when the column is narrower than its
  // gap.
  const QRectF pill(cells[1].left(), midY - 13, std::max(0, pillWidth), 26);
  painter->setPen(Qt::NoPen);
  painter->setBrush(ui::withAlpha(primary, 0.12));
  painter->drawRoundedRect(pill, 8, 8);
  painter->setFont(pillFont);
  painter->setPen(theme.colorScheme.primaryText);
  painter->drawText(pill, Qt::AlignCenter, pillText);

  // Experience and fee.
  const QFont bodyFont = ui::fontFor({14, QFont::Medium});
  painter->setFont(bodyFont);
  painter->setPen(onSurface);
  const int expWidth = cells[2].width() - kColumnGap;
  painter->drawText(QRect(cells[2].left(), r.top(), expWidth, r.height()), Qt::AlignLeft | Qt::AlignVCenter,
                    ui::elidedText(index.data(DoctorTableModel::TableExperienceRole).toString(), bodyFont, expWidth));
  const QFont feeFont = ui::fontFor({14, QFont::Bold});
  painter->setFont(feeFont);
  painter->setPen(theme.colorScheme.primaryText);
  const int feeWidth = cells[3].width() - kColumnGap;
  painter->drawText(QRect(cells[3].left(), r.top(), feeWidth, r.height()), Qt::AlignLeft | Qt::AlignVCenter,
                    ui::elidedText(index.data(DoctorTableModel::FeeTextRole).toString(), feeFont, feeWidth));

  // Contact: the e-mail over the phone (or "No Phone").
  const int contactWidth = cells[4].width() - kColumnGap;
  const QFont emailFont = ui::fontFor({14});
  painter->setFont(emailFont);
  painter->setPen(onSurface);
  painter->drawText(QRect(cells[4].left(), midY - 21, contactWidth, 20), Qt::AlignLeft | Qt::AlignBottom,
                    ui::elidedText(index.data(DoctorTableModel::EmailRole).toString(), emailFont, contactWidth));
  const QFont phoneFont = ui::fontFor({12});
  painter->setFont(phoneFont);
  painter->setPen(dimmed);
  painter->drawText(QRect(cells[4].left(), midY + 2, contactWidth, 18), Qt::AlignLeft | Qt::AlignTop,
                    ui::elidedText(index.data(DoctorTableModel::ContactLineRole).toString(), phoneFont, contactWidth));

  // The actions.
  action_icon::paint(*painter, editRect(r, index), u"edit_note"_qs, false, view && view->isHovered(index, Hit::Edit));
  action_icon::paint(*painter, deleteRect(r, index), u"cleaning_services"_qs, true,
                     view && view->isHovered(index, Hit::Delete));
  painter->restore();
}
