// What the list pages' tests check of their layout as drawn (shadows left
// out): the title, the search field, the control beside it, the add button
// and the list line up on the page's sides, with the header's gaps between.
#pragma once

#include <QRect>
#include <QTest>
#include <QWidget>

#include "ui/card.h"
#include "ui/text_label.h"
#include "widgets/standard_page_header.h"

namespace list_page_layout {

// Rectangles in the page's scrolling column.
struct Drawn {
  const QWidget* column;
  QRect in(const QWidget* widget, const QRect& inside) const {
    return inside.translated(widget->mapTo(column, QPoint(0, 0)));
  }
  QRect whole(const QWidget* widget) const { return in(widget, widget->rect()); }
};

struct Pieces {
  const QWidget* header;
  const ui::Card* searchBox;
  const QWidget* beside;     // the square add button or the "Filters" pill
  const QWidget* addButton;  // in the title row; null where it is hidden
  QRect list;                // the first card or the table, as drawn, in the column
  int listGap = 32;          // from the search field to the list
};

// The widths either side of the two boundaries, with the page's side padding
// there; the window is opened at `openedAt` and narrowed to `width`, in the
// same width class, so that a list laid out once for a wider window shows.
inline void addWidthRows() {
  QTest::addColumn<int>("openedAt");
  QTest::addColumn<int>("width");
  QTest::addColumn<int>("side");
  QTest::newRow("849: cards") << 849 << 849 << 14;
  QTest::newRow("850: cards") << 1000 << 850 << 32;
  QTest::newRow("1199: cards") << 1199 << 1199 << 32;
  QTest::newRow("1200: the table") << 1400 << 1200 << 32;
}

// QCOMPAREs each edge; a failure ends the check (call it last in a test).
inline void checkEdges(const Drawn& drawn, const Pieces& p, int side) {
  const auto* titles = p.header->findChild<StandardPageHeader*>();
  QVERIFY(titles && p.searchBox && p.beside);
  const QRect search = drawn.in(p.searchBox, p.searchBox->rect().marginsRemoved(p.searchBox->contentsMargins()));
  const QRect beside = drawn.whole(p.beside);
  const int right = drawn.column->width() - 1 - side;
  QCOMPARE(titles->titleLabel()->mapTo(drawn.column, QPoint(0, 0)).x(), side);
  QCOMPARE(search.left(), side);
  QCOMPARE(p.list.left(), side);
  QCOMPARE(beside.right(), right);
  QCOMPARE(p.list.right(), right);
  if (p.addButton) QCOMPARE(drawn.whole(p.addButton).right(), right);
  QCOMPARE(beside.left(), search.right() + 1 + 16);
  QCOMPARE(beside.center().y(), search.center().y());
  QCOMPARE(search.top(), drawn.whole(titles).bottom() + 1 + 32);
  QCOMPARE(p.list.top(), search.bottom() + 1 + p.listGap);
}

}  // namespace list_page_layout
