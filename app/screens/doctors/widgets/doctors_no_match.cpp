/*
 * Builds the centred "No results found" panel: a round shadowed badge holding a faded person-off
 * icon, a bold title and a dimmer hint below it, all themed.
 */
#include "screens/doctors/widgets/doctors_no_match.h"

#include <QVBoxLayout>

#include "ui/card.h"
#include "ui/icon_view.h"
#include "ui/text_label.h"
#include "ui/theme_binding.h"

QWidget* makeDoctorsNoMatch(QWidget* parent) {
  auto* panel = new QWidget(parent);
  panel->setObjectName("doctorsNoMatch");
  auto* column = new QVBoxLayout(panel);
  // 48 pixels of space above and below the column, with none at the sides.
  column->setContentsMargins(0, 48, 0, 48);
  column->setSpacing(0);
  auto* badge = new ui::Card(panel);
  badge->setCornerRadius(60);
  badge->setFill([](const ui::ThemeData& t) { return t.colorScheme.surface; });
  badge->setShadow([](const ui::ThemeData& t) { return ui::withAlpha(t.colorScheme.shadow, 0.08); }, 16, {0, 6});
  const QMargins room = badge->contentsMargins();
  // The card's own margins are added, so the area inside them stays a 96-pixel square for the
  // icon.
  badge->setFixedSize(96 + room.left() + room.right(), 96 + room.top() + room.bottom());
  auto* inside = new QVBoxLayout(badge);
  inside->addWidget(new ui::IconView(
                        QStringLiteral("person_off"), 48,
                        [](const ui::ThemeData& t) { return ui::withAlpha(t.colorScheme.onSurface, 0.35); }, badge),
                    0, Qt::AlignCenter);
  column->addWidget(badge, 0, Qt::AlignHCenter);
  column->addSpacing(20);
  auto* title = new ui::TextLabel(QStringLiteral("No results found"), {20, QFont::Bold}, {}, panel);
  title->setObjectName("noMatchTitle");
  title->setAlignment(Qt::AlignCenter);
  column->addWidget(title);
  column->addSpacing(8);
  auto* hint = new ui::TextLabel(
      QStringLiteral("Try adjusting your search query"), {15},
      [](const ui::ThemeData& t) { return ui::withAlpha(t.colorScheme.onSurface, 0.5); }, panel);
  hint->setObjectName("noMatchHint");
  hint->setAlignment(Qt::AlignCenter);
  column->addWidget(hint);
  return panel;
}
