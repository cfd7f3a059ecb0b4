/*
 * Builds a titled group: an upper-cased muted heading over a shadowed card that stacks the given
 * entries with hairline dividers between them. All vertical spacing is written net of kShadowRoom,
 * so the visible gaps, measured from the card panel, stay at 16 and 32 pixels.
 */
#include "screens/settings/widgets/settings_section.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "ui/card.h"
#include "ui/text_label.h"

SettingsSection::SettingsSection(const QString& title, const std::vector<QWidget*>& entries, QWidget* parent)
    : QWidget(parent), title_(title) {
  setObjectName("settingsSection");
  auto* column = new QVBoxLayout(this);
  // The card's room for its shadow counts towards the gaps around it.
  column->setContentsMargins(0, 0, 0, 32 - kShadowRoom);
  column->setSpacing(0);
  auto* heading = new ui::TextLabel(title.toUpper(), {12, QFont::Bold, 1.2}, ui::mutedTextColor(), this);
  heading->setObjectName("sectionTitle");
  // Inset by the room so the heading starts where the panel starts, not where its shadow starts.
  heading->setContentsMargins(kShadowRoom, 0, kShadowRoom, 0);
  column->addWidget(heading);
  column->addSpacing(16 - kShadowRoom);
  auto* card = new ui::Card(this);
  card->setObjectName("sectionCard");
  card->setCornerRadius(24);
  card->setFill([](const ui::ThemeData& t) { return t.colorScheme.surface; });
  card->setBorder([](const ui::ThemeData& t) { return ui::withAlpha(t.colorScheme.outlineVariant, 0.6); }, 1);
  card->setShadow([](const ui::ThemeData& t) { return ui::withAlpha(t.colorScheme.shadow, t.isDark() ? 0.25 : 0.04); },
                  kShadowRoom, {0, 4});
  card_ = card;
  column->addWidget(card);
  auto* entriesColumn = new QVBoxLayout(card);
  entriesColumn->setContentsMargins(0, 0, 0, 0);
  entriesColumn->setSpacing(0);
  // Dividers go only between entries, so three entries get two.
  for (size_t i = 0; i < entries.size(); ++i) {
    if (i > 0) {
      // A hairline indented past the entries' icons.
      auto* divider = new QWidget(card);
      auto* indent = new QHBoxLayout(divider);
      indent->setContentsMargins(70, 0, 0, 0);
      auto* line = new ui::Card(divider);
      line->setCornerRadius(0);
      line->setFill([](const ui::ThemeData& t) { return ui::withAlpha(t.colorScheme.outlineVariant, 0.6); });
      line->setFixedHeight(1);
      indent->addWidget(line);
      divider->setFixedHeight(1);
      entriesColumn->addWidget(divider);
    }
    entriesColumn->addWidget(entries[i]);
  }
}
