/*
 * Measures and draws a toast's plain text through QTextLayout, keeping results in two process-wide
 * caches keyed by strings so that later toasts with the same text skip shaping. Size queries go
 * through measureKey, which names the text, font and DPI, to reach a Measures entry holding the
 * one-line size and the heights for each break width. breakWidth decides whether a given width
 * needs wrapping at all. Painting renders the laid-out text once into an image keyed by measure
 * key, widget size, colour and device pixel ratio, then draws that image at the widget's opacity
 * on every later paint.
 */
#include "ui/toast_text.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>
#include <vector>

#include <QCache>
#include <QEvent>
#include <QFontMetricsF>
#include <QPainter>
#include <QTextLayout>

namespace ui {

namespace {

// Size results for one measure key: the unwrapped size, filled lazily by lineSize, and (break
// width, height) pairs appended by heightForWidth and searched in order.
struct Measures {
  QSizeF line;                                 // on one line
  std::vector<std::pair<int, qreal>> heights;  // broken to a width
};

// Least recently used go first.
QCache<QString, Measures>& measuresKept() {
  // Holds at most 64 entries of cost 1 each; an insert past that evicts older ones, so a reference
  // from measuresOf holds only until the next insert.
  static QCache<QString, Measures> kept(64);
  return kept;
}

// Up to 16 rendered text images, keyed as built in paintEvent.
QCache<QString, QImage>& imagesKept() {
  static QCache<QString, QImage> kept(16);
  return kept;
}

// Returns the cached entry, or inserts an empty one whose default line size is invalid, so callers
// measure on first use.
Measures& measuresOf(const QString& key) {
  if (Measures* known = measuresKept().object(key)) return *known;
  auto* fresh = new Measures();
  measuresKept().insert(key, fresh);
  return *fresh;
}

// A layout kept alive for drawing, with its overall size: the widest natural line width by the
// total height.
struct Laid {
  std::unique_ptr<QTextLayout> layout;
  QSizeF size;
};

// `width` -1: on one line.
Laid layOut(const QString& text, const QFont& font, QPaintDevice* device, int width) {
  QString shown = text;
  // Line separators rather than newlines make QTextLayout break the line at each one.
  shown.replace(QLatin1Char('\n'), QChar::LineSeparator);
  Laid laid{std::make_unique<QTextLayout>(shown, font, device), {}};
  QTextOption option(Qt::AlignLeft);
  option.setWrapMode(width < 0 ? QTextOption::NoWrap : QTextOption::WordWrap);
  laid.layout->setTextOption(option);
  laid.layout->setCacheEnabled(true);  // drawn from the same glyphs
  // Lines the font's leading apart, as a label sets them.
  const qreal leading = QFontMetricsF(font, device).leading();
  // Starting at minus the leading puts the first line at y 0 and each later line one leading below
  // the last; leading 2 and line heights 17 give positions 0 and 19 and a height of 36.
  qreal y = -leading;
  qreal widest = 0;
  laid.layout->beginLayout();
  for (QTextLine line = laid.layout->createLine(); line.isValid(); line = laid.layout->createLine()) {
    // Unwrapped text gets the largest widget width so it never breaks; otherwise lines break at
    // word boundaries to `width`.
    line.setLineWidth(width < 0 ? QWIDGETSIZE_MAX : width);
    y += leading;
    line.setPosition(QPointF(0, y));
    y += line.height();
    widest = std::max(widest, line.naturalTextWidth());
  }
  laid.layout->endLayout();
  laid.size = QSizeF(widest, y);
  return laid;
}

QSize ceiled(const QSizeF& size) { return {int(std::ceil(size.width())), int(std::ceil(size.height()))}; }

}  // namespace

// Plain format keeps the text from being read as rich text; `wraps` decides whether breakWidth
// ever breaks lines.
ToastText::ToastText(const QString& text, bool wraps, QWidget* parent) : QLabel(text, parent) {
  setTextFormat(Qt::PlainText);
  setWordWrap(wraps);
}

QSize ToastText::sizeHint() const { return ceiled(lineSize()); }

// A wrapping text may shrink to zero width because it can take more lines; a one-line text needs
// its full width.
QSize ToastText::minimumSizeHint() const {
  const QSize line = sizeHint();
  return wordWrap() ? QSize(0, line.height()) : line;
}

// Heights are cached per break width under the measure key, so repeated layout passes at one width
// cost a lookup; widths that fit the one-line size skip layout and give the single-line height.
int ToastText::heightForWidth(int width) const {
  const int broken = breakWidth(width);
  if (broken < 0) return sizeHint().height();
  Measures& measures = measuresOf(measureKey());
  for (const auto& [known, height] : measures.heights) {
    if (known == broken) return int(std::ceil(height));
  }
  const qreal height = layOut(text(), font(), const_cast<ToastText*>(this), broken).size.height();
  measures.heights.emplace_back(broken, height);
  return int(std::ceil(height));
}

void ToastText::setOpacity(qreal opacity) {
  if (opacity == opacity_) return;
  opacity_ = opacity;
  update();
}

// The image key adds widget size, colour and device pixel ratio to the measure key, since each
// changes the pixels; while it equals the last key the held image is drawn with no lookup.
void ToastText::paintEvent(QPaintEvent*) {
  if (opacity_ <= 0) return;
  const qreal ratio = devicePixelRatioF();
  const QColor colour = palette().color(foregroundRole());
  const QString key = measureKey() + QLatin1Char('\x1f') + QString::number(width()) + QLatin1Char('x') +
                      QString::number(height()) + QLatin1Char('\x1f') + QString::number(colour.rgba(), 16) +
                      QLatin1Char('@') + QString::number(ratio);
  if (key != imageKey_) {
    if (const QImage* kept = imagesKept().object(key)) {
      image_ = *kept;
    } else {
      const Laid laid = layOut(text(), font(), this, breakWidth(width()));
      // At least one logical pixel each way so a zero-sized widget still gets an image; at ratio 2
      // a 100x20 widget gets a 200x40 image.
      const QSize pixels = (QSizeF(std::max(width(), 1), std::max(height(), 1)) * ratio).toSize();
      image_ = QImage(pixels, QImage::Format_ARGB32_Premultiplied);
      image_.setDevicePixelRatio(ratio);
      image_.fill(Qt::transparent);
      QPainter painter(&image_);
      painter.setPen(colour);
      // Centred on the height, as a label's text is.
      laid.layout->draw(&painter, QPointF(0, (height() - laid.size.height()) / 2));
      painter.end();
      imagesKept().insert(key, new QImage(image_));
    }
    imageKey_ = key;
  }
  QPainter painter(this);
  painter.setOpacity(opacity_);
  painter.drawImage(0, 0, image_);
}

void ToastText::changeEvent(QEvent* event) {
  QLabel::changeEvent(event);
  // Emptying the key forces measureKey to rebuild it with the new font's key; text and DPI changes
  // are caught there by comparison instead.
  if (event->type() == QEvent::FontChange) measureKey_.clear();
}

// Made again only when the text, the font or the resolution changed: a
// font's key takes longer to make than the rest of a size query.
const QString& ToastText::measureKey() const {
  const int dpi = logicalDpiY();
  if (measureKey_.isEmpty() || keyedText_ != text() || keyedDpi_ != dpi) {
    keyedText_ = text();
    keyedDpi_ = dpi;
    // The separators mark where the text ends and the font key begins.
    measureKey_ = keyedText_ + QLatin1Char('\x1f') + font().key() + QLatin1Char('\x1f') + QString::number(dpi);
  }
  return measureKey_;
}

QSizeF ToastText::lineSize() const {
  Measures& measures = measuresOf(measureKey());
  // Measured once per key with no wrapping; the invalid default marks "not yet measured".
  if (!measures.line.isValid()) measures.line = layOut(text(), font(), const_cast<ToastText*>(this), -1).size;
  return measures.line;
}

int ToastText::breakWidth(int width) const {
  // With a line width of 120.3, width 121 returns -1 and 120 returns 120; negative widths become
  // 0.
  if (!wordWrap() || width >= std::ceil(lineSize().width())) return -1;
  return std::max(width, 0);
}

}  // namespace ui
