// Plain text on at most `maxLines` lines, the last one cut with an ellipsis
// when the text does not fit.
#pragma once

#include <QWidget>

#include "ui/text_style.h"
#include "ui/theme_binding.h"

namespace ui {

class ElidedLabel : public QWidget {
  Q_OBJECT
 public:
  // `color` defaults to the theme's on-surface colour.
  explicit ElidedLabel(const QString& text = {}, const TextStyle& style = {}, ThemeColor color = {},
                       QWidget* parent = nullptr);

  void setText(const QString& text);
  QString text() const { return text_; }
  void setMaxLines(int lines);
  int maxLines() const { return maxLines_; }
  void setTextStyle(const TextStyle& style);
  void setColor(ThemeColor color);
  void setColor(const QColor& color) { setColor(fixedColor(color)); }
  void setAlignment(Qt::Alignment alignment);
  // Whether the text as shown now is cut.
  bool isElided() const;
  // The lines as drawn at the current width.
  QStringList shownLines() const;

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;
  bool hasHeightForWidth() const override { return maxLines_ > 1; }
  int heightForWidth(int width) const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QStringList linesFor(int width, bool* elided) const;

  QString text_;
  TextStyle style_;
  ThemeColor color_;
  int maxLines_ = 1;
  Qt::Alignment alignment_ = Qt::AlignLeft | Qt::AlignVCenter;
};

}  // namespace ui
