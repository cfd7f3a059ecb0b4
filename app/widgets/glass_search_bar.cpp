/*
 * A fixed-height rounded card holding a search icon and a frameless line edit that stretches to
 * fill the row. The field's text and placeholder colours come from the theme through a binding
 * that reruns on each theme change.
 */
#include "widgets/glass_search_bar.h"

#include <QHBoxLayout>
#include <QLineEdit>

#include "ui/icon_view.h"
#include "ui/text_style.h"

GlassSearchBar::GlassSearchBar(const QString& placeholder, QWidget* parent) : ui::Card(parent) {
  setObjectName("searchBar");
  setCornerRadius(16);
  setFill([](const ui::ThemeData& t) { return t.colorScheme.surface; });
  setBorder([](const ui::ThemeData& t) { return t.colorScheme.fieldEdge; });
  setFixedHeight(kHeight);
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(18, 0, 18, 0);
  row->setSpacing(12);
  row->addWidget(new ui::IconView("search", 22, ui::quietIconColor(), this));
  field_ = new QLineEdit(this);
  field_->setObjectName("searchField");
  field_->setFrame(false);
  // An empty placeholder leaves the line edit's default untouched.
  if (!placeholder.isEmpty()) field_->setPlaceholderText(placeholder);
  field_->setFont(ui::fontFor({15}));
  row->addWidget(field_, 1);
  ui::bindTheme(field_, [this](const ui::ThemeData& t) {
    const ui::ColorScheme& c = t.colorScheme;
    // The colours go through the palette: a style sheet's `color` would set
    // the hint to half the text.
    field_->setStyleSheet(QStringLiteral("QLineEdit { background: transparent; border: none; }"));
    QPalette palette = field_->palette();
    palette.setColor(QPalette::Text, c.onSurface);
    palette.setColor(QPalette::PlaceholderText, c.hintText);
    field_->setPalette(palette);
  });
}
