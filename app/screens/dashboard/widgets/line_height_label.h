// Plain text that wraps to its width with a line height of its own (a
// multiple of the font size), which a QLabel cannot set without rich text.
#pragma once

#include <QWidget>

#include "ui/text_style.h"
#include "ui/theme_binding.h"

class QTextLayout;

class LineHeightLabel : public QWidget {
  Q_OBJECT
 public:
  LineHeightLabel(const QString& text, const ui::TextStyle& style, qreal lineHeight, ui::ThemeColor color = {},
                  QWidget* parent = nullptr);

  QString text() const { return text_; }
  void setText(const QString& text);
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;
  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  // Lays the text out at `width`; gives the height used.
  qreal layOut(QTextLayout& layout, const QString& paragraph, qreal width, qreal top) const;
  qreal lineStep() const;

  QString text_;
  ui::TextStyle style_;
  qreal lineHeight_;
  ui::ThemeColor color_;
};
