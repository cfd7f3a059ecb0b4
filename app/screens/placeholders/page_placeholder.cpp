/*
 * Lays out a page with a faint icon and its title centred between two stretches. When
 * `withBackArrow` is set, a bar with a back arrow and the title sits on top, and the arrow asks
 * the nearest Navigator to remove this widget. The navigate callback is only stored, for
 * onNavigate() to hand back.
 */
#include "screens/placeholders/page_placeholder.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "ui/icon_button.h"
#include "ui/icon_view.h"
#include "ui/navigator.h"
#include "ui/text_label.h"

namespace {

// The theme's on-surface colour at 45% opacity, worked out from the theme passed in on each call.
QColor faintPagePlaceholder(const ui::ThemeData& t) {
  QColor c = t.colorScheme.onSurface;
  c.setAlphaF(0.45f);
  return c;
}

}  // namespace

PagePlaceholder::PagePlaceholder(const QString& title, const QString& icon, Navigate onNavigate,
                                 bool withBackArrow, QWidget* parent)
    : QWidget(parent), _title(title), _onNavigate(std::move(onNavigate)) {
  setObjectName("pagePlaceholder");
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);

  if (withBackArrow) {
    // A pushed page is opaque: it hides the screen beneath it.
    setAutoFillBackground(true);
    auto* bar = new QWidget(this);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(8, 8, 8, 8);
    auto* back = new ui::IconButton("arrow_back", [](const ui::ThemeData& t) { return t.colorScheme.primary; });
    back->setObjectName("backButton");
    back->setToolTip("Back");
    connect(back, &ui::InkWell::clicked, this, [this] {
      // Without a Navigator above this widget, the click does nothing.
      if (ui::Navigator* navigator = ui::Navigator::of(this)) navigator->remove(this);
    });
    row->addWidget(back);
    row->addStretch();
    row->addWidget(new ui::TextLabel(title, {18, QFont::Bold}));
    row->addStretch();
    row->addSpacing(40);  // balances the arrow so the title stays centred
    column->addWidget(bar);
  }

  // This stretch and the last one centre the icon and caption vertically in the space below the
  // bar.
  column->addStretch();
  column->addWidget(new ui::IconView(icon, 48, faintPagePlaceholder), 0, Qt::AlignHCenter);
  column->addSpacing(12);
  auto* caption = new ui::TextLabel(title, {22, QFont::DemiBold});
  caption->setObjectName("placeholderTitle");
  column->addWidget(caption, 0, Qt::AlignHCenter);
  column->addStretch();
}
