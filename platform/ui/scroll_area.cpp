#include "ui/scroll_area.h"

#include <QHBoxLayout>
#include <QScrollBar>
#include <QVBoxLayout>

#include "ui/theme_binding.h"

namespace ui {

ScrollArea::ScrollArea(QWidget* content, QWidget* parent) : QScrollArea(parent) {
  setFrameShape(QFrame::NoFrame);
  setWidgetResizable(true);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  viewport()->setAutoFillBackground(false);
  if (content) {
    setWidget(content);
    // QScrollArea fills its content; ours shows what lies behind.
    content->setAutoFillBackground(false);
  }
  useThinScrollBars(this);
}

void useThinScrollBars(QAbstractScrollArea* area) {
  bindTheme(area, [area](const ThemeData& theme) {
    // The style sheet goes on the bars alone: set on the area it would cascade
    // into the content, and setting it again on a theme change would give every
    // label inside the palette it had before.
    const QColor handle = ui::withAlpha(theme.colorScheme.onSurface, 0.25);
    const QString sheet = QString(
                              "QScrollBar:vertical{background:transparent;width:8px;margin:2px;}"
                              "QScrollBar:horizontal{background:transparent;height:8px;margin:2px;}"
                              "QScrollBar::handle{background:%1;border-radius:2px;min-height:24px;min-width:24px;}"
                              "QScrollBar::add-line,QScrollBar::sub-line{width:0;height:0;}"
                              "QScrollBar::add-page,QScrollBar::sub-page{background:transparent;}")
                              .arg(handle.name(QColor::HexArgb));
    area->verticalScrollBar()->setStyleSheet(sheet);
    area->horizontalScrollBar()->setStyleSheet(sheet);
  });
}

ScrollArea* centredScroll(QWidget* content, int maxWidth, const QMargins& padding) {
  auto* inner = new QWidget();
  auto* column = new QVBoxLayout(inner);
  column->setContentsMargins(padding);
  column->setSpacing(0);
  auto* row = new QHBoxLayout();
  row->setSpacing(0);
  QSizePolicy policy = content->sizePolicy();
  policy.setHorizontalPolicy(QSizePolicy::Expanding);
  content->setSizePolicy(policy);
  if (maxWidth > 0) {
    // The content takes the width up to its maximum; the rest is shared on both sides.
    content->setMaximumWidth(maxWidth);
    row->addStretch(1);
    row->addWidget(content, 1000);
    row->addStretch(1);
  } else {
    row->addWidget(content);
  }
  column->addStretch(1);
  column->addLayout(row);
  column->addStretch(1);
  return new ScrollArea(inner);
}

}  // namespace ui
