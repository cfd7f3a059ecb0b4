/*
 * A combo box for forms, styled from the theme by a style sheet. applyTheme rebuilds that sheet on
 * each theme change and whenever the leading icon changes. paintEvent draws the drop-down arrow
 * and, when set, the leading icon over the base painting. The sheet's left padding reserves room
 * for that icon. The entry setters block signals so that filling the list never reports a choice,
 * and wheelEvent passes the wheel on.
 */
#include "widgets/form_dropdown.h"

#include <QPainter>
#include <QSignalBlocker>
#include <QWheelEvent>

#include "ui/material_icons.h"

#include "ui/text_style.h"
#include "ui/theme_binding.h"

FormDropdown::FormDropdown(const QString& placeholder, QWidget* parent) : QComboBox(parent) {
  setPlaceholderText(placeholder);
  setFixedHeight(kHeight);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  setFont(ui::fontFor({15}));
  // Not focused by the wheel either: a scroll over it takes nothing from the field being typed in.
  setFocusPolicy(Qt::StrongFocus);
  // Reruns applyTheme on every theme change, so the colours in the style sheet follow the theme.
  ui::bindTheme(this, [this](const ui::ThemeData&) { applyTheme(); });
}

void FormDropdown::setLeadingIcon(const QString& icon) {
  leadingIcon_ = icon;
  // The left padding depends on whether an icon is set, so the style sheet must be rebuilt.
  applyTheme();
  update();
}

void FormDropdown::setEntries(const QList<QPair<QString, QVariant>>& entries, int current) {
  // Blocks signals until return, so clear and setCurrentIndex emit no index change.
  const QSignalBlocker quiet(this);
  clear();
  for (const auto& [text, value] : entries) addItem(text, value);
  setCurrentIndex(current);
}

int FormDropdown::setEntriesKeeping(const QList<QPair<QString, QVariant>>& entries,
                                    const std::optional<QVariant>& kept) {
  // The first match wins, and an empty kept skips the loop, leaving -1. Values {a, b, b} with kept
  // b give 1.
  int current = -1;
  for (int i = 0; kept && i < entries.size(); ++i) {
    if (entries[i].second == *kept) {
      current = i;
      break;
    }
  }
  setEntries(entries, current);
  return current;
}

void FormDropdown::wheelEvent(QWheelEvent* event) {
  // Qt would step the closed box's choice (and report it as picked); the
  // scroll area around it gets the wheel instead.
  event->ignore();
}

void FormDropdown::applyTheme() {
  const ui::ThemeData& t = ui::Theme::current();
  const ui::ColorScheme& c = t.colorScheme;
  // QString::arg replaces the lowest-numbered remaining markers first, so the chain fills %1 to
  // %10 in order. %10 is the left padding: 14 without an icon, otherwise the icon's inset plus its
  // size plus the gap, so the text starts past the icon.
  setStyleSheet(
      QStringLiteral("QComboBox { background: %1; color: %2; border: %3px solid %4; border-radius: %5px;"
                     " padding: 0 14px 0 %10px; }"
                     "QComboBox:focus { border: %6px solid %7; }"
                     "QComboBox::drop-down { border: none; width: 32px; }"
                     "QComboBox QAbstractItemView { background: %8; color: %2; selection-background-color: %9;"
                     " outline: none; }")
          .arg(t.textField.fill.name(QColor::HexArgb), c.onSurface.name(QColor::HexArgb))
          .arg(t.textField.restBorderWidth)
          .arg(t.textField.restBorder.name(QColor::HexArgb))
          .arg(t.textField.cornerRadius)
          .arg(t.textField.focusBorderWidth)
          .arg(t.textField.focusBorder.name(QColor::HexArgb), c.surfaceContainerHigh.name(QColor::HexArgb),
               ui::withAlpha(c.primary, 0.2).name(QColor::HexArgb))
          .arg(leadingIcon_.isEmpty()
                   ? 14
                   : CustomTextField::kIconInset + CustomTextField::kIconSize + CustomTextField::kIconGap));
}

void FormDropdown::paintEvent(QPaintEvent* event) {
  QComboBox::paintEvent(event);
  // The style sheet leaves the drop-down without its arrow: draw it.
  QPainter p(this);
  // The arrow sits 12 px from the right edge, centred vertically. A 200×48 box draws it at x 164,
  // y 12.
  const int size = 24;
  const QColor colour = ui::withAlpha(ui::Theme::current().colorScheme.onSurface, 0.6);
  p.drawPixmap(QRect(width() - size - 12, (height() - size) / 2, size, size),
               ui::MaterialIcons::pixmap(u"expand_more", colour, size, devicePixelRatioF()));
  // Without a leading icon, only the arrow is drawn.
  if (leadingIcon_.isEmpty()) return;
  const int iconSize = CustomTextField::kIconSize;
  // Uses the same inset and size that the padding in applyTheme reserves, so the icon and the text
  // do not overlap.
  p.drawPixmap(QRect(CustomTextField::kIconInset, (height() - iconSize) / 2, iconSize, iconSize),
               ui::MaterialIcons::pixmap(leadingIcon_, ui::Theme::current().colorScheme.onSurfaceVariant, iconSize,
                                         devicePixelRatioF()));
}
