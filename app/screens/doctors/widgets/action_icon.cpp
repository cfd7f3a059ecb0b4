/*
 * Paints one action button onto a caller's painter, saving and restoring its state so the caller's
 * pen, brush and hints survive.
 */
#include "screens/doctors/widgets/action_icon.h"

#include <QPainter>

#include "ui/icon_painting.h"
#include "ui/theme.h"
#include "ui/theme_binding.h"

namespace action_icon {

void paint(QPainter& painter, const QRectF& box, const QString& icon, bool isDestructive, bool hovered) {
  const ui::ThemeData& theme = ui::Theme::current();
  // Non-destructive icons take the theme's onSurface at 70%; destructive ones use the fixed red.
  const QColor foreground = isDestructive ? kDestructive : ui::withAlpha(theme.colorScheme.onSurface, 0.7);
  const QColor outline =
      isDestructive ? ui::withAlpha(kDestructive, 0.3) : ui::withAlpha(theme.colorScheme.outline, 0.25);
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(outline, 1));
  painter.setBrush(hovered ? ui::withAlpha(foreground, 0.08) : QColor(Qt::transparent));
  // Insetting by half a pixel puts the 1-pixel outline on whole pixels inside the box.
  painter.drawRoundedRect(box.adjusted(0.5, 0.5, -0.5, -0.5), 10, 10);
  ui::drawIcon(painter, icon, foreground, kIconSize, box.center());
  painter.restore();
}

}  // namespace action_icon
