/*
 * Builds the pieces shared by the authentication screens as new, unparented widgets that the
 * caller places in its own layout. The brand and form panels are square-cornered cards whose fill
 * is given as a function of the theme data rather than as a fixed colour. Each of the three form
 * containers (split panels, tablet card and mobile column) wraps the form in ui::centredScroll, so
 * the form scrolls when space runs short. titleBlock, link, linkLine and formColumn provide the
 * text and layout pieces that go inside a form.
 */
#include "screens/auth/auth_layouts.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "ui/card.h"
#include "ui/scroll_area.h"
#include "ui/text_button.h"
#include "ui/text_label.h"
#include "widgets/logo_header.h"

namespace auth_layouts {

namespace {

QColor brandShade(const ui::ThemeData& t) {
  if (t.isDark()) return t.colorScheme.surface;
  // The primary colour faintly over white.
  const QColor c = t.colorScheme.primary;
  return QColor::fromRgbF(0.84f + 0.16f * c.redF(), 0.84f + 0.16f * c.greenF(), 0.84f + 0.16f * c.blueF());
}

// The form's side: white in the light theme; in the dark one the fields'
// own fill (the surface colour) must stand out from it.
QColor formShade(const ui::ThemeData& t) { return t.isDark() ? t.colorScheme.surfaceContainer : t.colorScheme.surface; }

}  // namespace

QWidget* brandPanel(qreal logoSize, QWidget* below) {
  auto* panel = new ui::Card();
  panel->setObjectName("brandPanel");
  // Square corners let the panel meet the screen edge and the form panel flush.
  panel->setCornerRadius(0);
  panel->setFill(brandShade);
  auto* column = new QVBoxLayout(panel);
  column->setContentsMargins(48, 48, 48, 48);
  column->setSpacing(32);
  // Equal stretches above and below centre the logo, and whatever follows it, vertically.
  column->addStretch(1);
  column->addWidget(new LogoHeader(logoSize), 0, Qt::AlignHCenter);
  if (below) column->addWidget(below, 0, Qt::AlignHCenter);
  column->addStretch(1);
  return panel;
}

QWidget* brandTexts(const QString& heading, const QString& line) {
  auto* box = new QWidget();
  auto* column = new QVBoxLayout(box);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(16);
  auto* big = new ui::TextLabel(heading, {40, QFont::ExtraBold, -1});
  big->setObjectName("brandHeading");
  big->setAlignment(Qt::AlignHCenter);
  auto* small = new ui::TextLabel(line, {16}, ui::mutedTextColor());
  small->setObjectName("brandLine");
  small->setAlignment(Qt::AlignHCenter);
  column->addWidget(big, 0, Qt::AlignHCenter);
  column->addWidget(small, 0, Qt::AlignHCenter);
  return box;
}

QWidget* splitPanels(QWidget* brand, QWidget* form, int brandFlex, int formFlex) {
  auto* split = new QWidget();
  auto* row = new QHBoxLayout(split);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(0);
  // With an Ignored horizontal policy, the content's width has no effect, and the row splits
  // purely by the flex weights: 2 : 3 gives the brand 40% of the width.
  brand->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  row->addWidget(brand, brandFlex);
  auto* panel = new ui::Card();
  panel->setObjectName("formPanel");
  panel->setCornerRadius(0);
  panel->setFill(formShade);
  panel->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  auto* inside = new QVBoxLayout(panel);
  inside->setContentsMargins(0, 0, 0, 0);
  // The form scrolls inside its panel, capped at kDesktopFormMaxWidth and padded 40 on every side.
  inside->addWidget(ui::centredScroll(form, kDesktopFormMaxWidth, {40, 40, 40, 40}));
  row->addWidget(panel, formFlex);
  return split;
}

QWidget* tabletCard(QWidget* form) {
  auto* card = new ui::Card();
  card->setObjectName("formCard");
  card->setCornerRadius(24);
  card->setFill(formShade);
  card->setBorder([](const ui::ThemeData& t) { return t.colorScheme.outlineVariant; }, 1);
  // Above and below, the shadow's room is the card's margin: a sign-in card
  // fits an 860 high window with room around it, and scrolls in a shorter one.
  constexpr int kShadowRoom = 16;
  card->setShadow([](const ui::ThemeData& t) { return t.isDark() ? QColor(0, 0, 0, 160) : QColor(15, 23, 42, 40); },
                  kShadowRoom);
  auto* inside = new QVBoxLayout(card);
  // The form padding is added on top of the margins the card already holds, so it is never reduced
  // by them.
  inside->setContentsMargins(card->contentsMargins() + QMargins(40, 24, 40, 24));
  inside->addWidget(form);
  // The width cap counts both shadow rooms (500 + 2 * 16 = 532), so the card itself can still
  // reach 500. The side margins shrink by the same 16, so the gap from the window edge to the
  // card's face stays 24.
  return ui::centredScroll(card, kTabletCardMaxWidth + 2 * kShadowRoom, {24 - kShadowRoom, 0, 24 - kShadowRoom, 0});
}

QWidget* mobileColumn(QWidget* form) { return ui::centredScroll(form, 0, {24, 24, 24, 24}); }

QWidget* titleBlock(const QString& title, const QString& subtitle, bool alignStart, qreal titleSize) {
  auto* box = new QWidget();
  auto* column = new QVBoxLayout(box);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(8);
  const Qt::Alignment align = alignStart ? Qt::AlignLeft : Qt::AlignHCenter;
  auto* big = new ui::TextLabel(title, {titleSize, QFont::Bold, -0.5});
  big->setObjectName("title");
  big->setAlignment(align);
  auto* small = new ui::TextLabel(subtitle, {15}, ui::mutedTextColor());
  small->setObjectName("subtitle");
  small->setAlignment(align);
  // Only the subtitle wraps; the title is meant to stay on one line.
  small->setWordWrap(true);
  column->addWidget(big);
  column->addWidget(small);
  return box;
}

ui::TextButton* link(const QString& text, std::function<void()> onClick, QWidget* parent) {
  auto* button = new ui::TextButton(text, ui::primaryTextColor(), {}, parent);
  button->setPadding({6, 4, 6, 4});
  button->setTextStyle({14, QFont::DemiBold});
  // onClick is moved into the lambda. Because the button is the connection's context, the
  // connection ends when the button is destroyed.
  QObject::connect(button, &ui::InkWell::clicked, button, [onClick = std::move(onClick)] { onClick(); });
  return button;
}

QWidget* linkLine(const QString& prefix, const QString& linkText, std::function<void()> onClick,
                  const QString& linkName) {
  auto* line = new QWidget();
  auto* row = new QHBoxLayout(line);
  row->setContentsMargins(0, 0, 0, 0);
  // No spacing and a stretch on each side, so the prefix and the link read as one centred run of
  // text.
  row->setSpacing(0);
  row->addStretch(1);
  row->addWidget(new ui::TextLabel(prefix, {14}, ui::mutedTextColor()));
  ui::TextButton* button = link(linkText, std::move(onClick), line);
  // The object name is set only when one is given; otherwise the button keeps the default.
  if (!linkName.isEmpty()) button->setObjectName(linkName);
  row->addWidget(button);
  row->addStretch(1);
  return line;
}

QVBoxLayout* formColumn(QWidget* form) {
  // The layout is installed on the form itself with zero margins, so the outer container decides
  // all the padding.
  auto* column = new QVBoxLayout(form);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(16);
  return column;
}

}  // namespace auth_layouts
