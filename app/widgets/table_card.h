// A list page's table at desktop width: a rounded panel with a row of grey
// captions, a divider and the rows under it, as tall as its rows (so the
// panel draws only the band being painted).
#pragma once

#include <array>
#include <span>

#include <QRectF>
#include <QStringList>

#include "widgets/list_panel.h"

class TableCard : public ListPanel {
  Q_OBJECT
 public:
  // `name` names the panel and, with "Header", its caption row. A caption
  // takes the width share its weight gives it; `inset` is the rows' own
  // left and right inset, so captions stand over their cells.
  TableCard(const QString& name, const QStringList& captions, std::span<const int> weights, int inset,
            QWidget* parent = nullptr);

  // The cells of `row` for a table whose captions take `weights`: the row
  // less `inset` on either side, shared out by weight.
  template <std::size_t N>
  static std::array<QRectF, N> columns(const QRectF& row, const std::array<int, N>& weights, int inset) {
    const QRectF inner = row.adjusted(inset, 0, -inset, 0);
    int total = 0;
    for (const int w : weights) total += w;
    std::array<QRectF, N> boxes;
    qreal x = inner.left();
    for (std::size_t i = 0; i < N; ++i) {
      const qreal width = inner.width() * weights[i] / total;
      boxes[i] = QRectF(x, row.top(), width, row.height());
      x += width;
    }
    return boxes;
  }

 protected:
  // Puts `rows` under the divider; called once by the table that owns them.
  void setRows(QWidget* rows);

 private:
  QWidget* buildHeader(const QString& name, const QStringList& captions, std::span<const int> weights, int inset);
};
