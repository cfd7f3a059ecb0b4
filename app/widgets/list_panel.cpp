#include "widgets/list_panel.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>

#include "ui/theme_binding.h"

ListPanel::ListPanel(QWidget* parent) : QWidget(parent) {
  fill_ = [](const ui::ThemeData& t) { return t.colorScheme.surface; };
  ui::bindTheme(this, [this](const ui::ThemeData&) { update(); });
}

void ListPanel::setCornerRadius(qreal radius) {
  radius_ = radius;
  update();
}

void ListPanel::setFill(ui::ThemeColor fill) {
  fill_ = std::move(fill);
  update();
}

void ListPanel::setBorder(ui::ThemeColor color, qreal width) {
  border_ = std::move(color);
  borderWidth_ = width;
  update();
}

void ListPanel::setShadow(ui::ThemeColor color, int blur, QPoint offset) {
  shadow_ = std::move(color);
  blur_ = shadow_ ? blur : 0;
  offset_ = offset;
  setContentsMargins(blur_, blur_, blur_, blur_);
  update();
}

QRectF ListPanel::panelRect() const { return QRectF(rect()).marginsRemoved(QMarginsF(contentsMargins())); }

namespace {

bool whole(qreal v) { return v == std::floor(v); }

// Device pixels map to whole logical pixels: straight edges on whole
// coordinates then cover their pixels fully, as a plain rectangle does.
bool pixelAligned(const QTransform& t) {
  if (t.type() > QTransform::TxScale) return false;
  return t.m11() == t.m22() && whole(t.m11()) && whole(t.dx()) && whole(t.dy());
}

}  // namespace

void ListPanel::paintEvent(QPaintEvent* event) {
  const ui::ThemeData& theme = ui::Theme::current();
  const QRectF panel = panelRect();
  // The painted band, with room for the corners and the shadow; a panel edge
  // outside it is pushed further out so its rounding stays unseen.
  const qreal room = 2 * radius_ + blur_ + std::abs(offset_.y());
  QRectF shown = panel;
  if (event->rect().top() - room > panel.top()) shown.setTop(event->rect().top() - room);
  if (event->rect().bottom() + room < panel.bottom()) shown.setBottom(event->rect().bottom() + room);
  if (shown.height() <= 0) return;
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const QColor fill = fill_ ? fill_(theme) : QColor(Qt::transparent);
  const qreal inset = borderWidth_ / 2;
  QPainterPath path;
  path.addRoundedRect(shown.adjusted(inset, inset, -inset, -inset), radius_, radius_);

  // Between the corners every edge is straight. On whole pixels its smoothed
  // shape and plain rectangles give the same pixels, and rectangles cost far
  // less than smoothing shapes thousands of pixels tall: the rows of
  // straight edges are filled as rectangles, the corner rows drawn as shapes.
  const QRect band = shown.toRect();
  const int arcs = int(std::ceil(radius_)) + std::abs(offset_.y()) + 1;
  const QRect straight(band.left(), band.top() + arcs, band.width(), band.height() - 2 * arcs);
  const bool split = straight.height() > 0 && QRectF(band) == shown && whole(radius_) && whole(borderWidth_) &&
                     pixelAligned(p.deviceTransform());
  const auto inCornerRows = [&](const std::function<void()>& draw) {
    if (!split) {
      draw();
      return;
    }
    for (const QRect& rows :
         {QRect(band.left() - blur_ - std::abs(offset_.x()), band.top() - blur_ - arcs,
                band.width() + 2 * (blur_ + std::abs(offset_.x())), straight.top() - band.top() + blur_ + arcs),
          QRect(band.left() - blur_ - std::abs(offset_.x()), straight.bottom() + 1,
                band.width() + 2 * (blur_ + std::abs(offset_.x())), blur_ + 2 * arcs)}) {
      p.save();
      p.setClipRect(rows, Qt::IntersectClip);
      draw();
      p.restore();
    }
  };

  // Tall fills are shared out to worker threads, which costs more than
  // these narrow strips are worth: they go in bands of a few dozen rows.
  const auto inStraightRows = [&](const std::function<void(int top, int rows)>& fillRows) {
    if (!split) return;
    constexpr int kRows = 48;
    for (int top = straight.top(); top <= straight.bottom(); top += kRows) {
      fillRows(top, std::min(kRows, straight.bottom() + 1 - top));
    }
  };

  if (shadow_ && blur_ > 0) {
    QColor c = shadow_(theme);
    const qreal alpha = c.alphaF();
    p.setPen(Qt::NoPen);
    struct Layer {
      QRectF rect;
      qreal radius;
      QColor color;
    };
    std::vector<Layer> layers;
    for (int i = blur_; i > 0; i -= 2) {
      const qreal t = 1.0 - qreal(i) / blur_;
      c.setAlphaF(float(alpha * t * t * 0.25));
      const qreal spread = i / 2.0;
      layers.push_back({shown.translated(offset_).adjusted(-spread, -spread, spread, spread), radius_ + spread, c});
    }
    for (const Layer& layer : layers) {
      const auto draw = [&] {
        p.setBrush(layer.color);
        p.drawRoundedRect(layer.rect, layer.radius, layer.radius);
      };
      // Half a pixel out, a layer's edges are smoothed: drawn as a shape.
      if (split && whole(layer.rect.left())) {
        inCornerRows(draw);
      } else {
        draw();
      }
    }
    if (split) {
      // The opaque fill hides all but the rims (and its own smoothed edge columns).
      const int rim = fill.alpha() == 255 ? int(inset) + 1 : -1;
      inStraightRows([&](int top, int rows) {
        for (const Layer& layer : layers) {
          if (!whole(layer.rect.left())) continue;
          const QRect columns = layer.rect.toRect();
          if (rim < 0) {
            p.fillRect(QRect(columns.left(), top, columns.width(), rows), layer.color);
            continue;
          }
          p.fillRect(QRect(columns.left(), top, band.left() + rim - columns.left(), rows), layer.color);
          p.fillRect(QRect(band.right() + 1 - rim, top, columns.right() - band.right() + rim, rows), layer.color);
        }
      });
    }
  }
  if (fill_) p.fillPath(path, fill);
  if (border_ && borderWidth_ > 0) {
    const QColor line = border_(theme);
    inCornerRows([&] {
      p.setPen(QPen(line, borderWidth_));
      p.setBrush(Qt::NoBrush);
      p.drawPath(path);
    });
    const int w = int(borderWidth_);
    inStraightRows([&](int top, int rows) {
      p.fillRect(QRect(band.left(), top, w, rows), line);
      p.fillRect(QRect(band.right() + 1 - w, top, w, rows), line);
    });
  }
}
