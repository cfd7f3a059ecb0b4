/*
 * Builds a page heading: a column holding a title over a word-wrapped subtitle. The title uses the
 * primary text colour, and the subtitle uses onSurface at half alpha.
 */
#include "widgets/standard_page_header.h"

#include <QVBoxLayout>

#include "ui/text_label.h"

StandardPageHeader::StandardPageHeader(const QString& title, const QString& subtitle, QWidget* parent)
    : QWidget(parent) {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(4);
  title_ = new ui::TextLabel(title, {14, QFont::DemiBold, 1.2}, ui::primaryTextColor(), this);
  subtitle_ = new ui::TextLabel(
      subtitle, {28, QFont::Light, -0.5},
      [](const ui::ThemeData& t) { return ui::withAlpha(t.colorScheme.onSurface, 0.5); }, this);
  subtitle_->setWordWrap(true);
  column->addWidget(title_);
  column->addWidget(subtitle_);
  // Fixed vertically, so the header keeps its hinted height and any spare height goes to the
  // content below it.
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}
