// A frameless, see-through scroll area with thin themed scroll bars; its
// content follows the viewport's width (vertical scrolling only by default).
#pragma once

#include <QScrollArea>

namespace ui {

class ScrollArea : public QScrollArea {
  Q_OBJECT
 public:
  explicit ScrollArea(QWidget* content = nullptr, QWidget* parent = nullptr);
};

// Gives `area` the thin themed scroll bars of a ScrollArea, kept in step with the theme.
void useThinScrollBars(QAbstractScrollArea* area);

// A widget that centres `content` (at most `maxWidth` wide when positive)
// in the available width and, while it is shorter, in the available height,
// inside a ScrollArea with `padding` around it.
ScrollArea* centredScroll(QWidget* content, int maxWidth, const QMargins& padding);

}  // namespace ui
