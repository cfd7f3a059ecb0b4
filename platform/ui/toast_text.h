// A toast's plain text, measured and drawn once and then shown from what was
// kept. A colour emoji (a title such as "🎉 Booked!") costs a glyph load of a
// tenth of a millisecond on every shaping and every drawing, since Qt keeps
// no glyphs of such a font; a label lays its text out anew for each size
// query and each paint, and a fading toast is painted on every frame. Toasts
// repeat their texts (every booking's toast has the same title), so what was
// measured and drawn is kept for the toasts that follow as well.
#pragma once

#include <QImage>
#include <QLabel>

namespace ui {

class ToastText : public QLabel {
 public:
  // `wraps`: broken into lines at word boundaries to fit the width given.
  ToastText(const QString& text, bool wraps, QWidget* parent = nullptr);

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;
  bool hasHeightForWidth() const override { return wordWrap(); }
  int heightForWidth(int width) const override;

  // Drawn at this opacity: a fading toast sets it on its texts rather than
  // rendering itself offscreen on every frame.
  void setOpacity(qreal opacity);

 protected:
  void changeEvent(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  // Names the text, the font and the screen's resolution.
  const QString& measureKey() const;
  QSizeF lineSize() const;
  // The width the text is broken to: -1 when it fits on one line.
  int breakWidth(int width) const;

  mutable QString measureKey_;
  mutable QString keyedText_;
  mutable int keyedDpi_ = 0;
  QString imageKey_;
  QImage image_;
  qreal opacity_ = 1.0;
};

}  // namespace ui
