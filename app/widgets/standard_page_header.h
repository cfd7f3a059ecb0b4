// The two-line heading of a page: a small primary-coloured title over a large
// light subtitle.
#pragma once

#include <QWidget>

namespace ui {
class TextLabel;
}

class StandardPageHeader : public QWidget {
  Q_OBJECT
 public:
  StandardPageHeader(const QString& title, const QString& subtitle, QWidget* parent = nullptr);

  ui::TextLabel* titleLabel() const { return title_; }
  ui::TextLabel* subtitleLabel() const { return subtitle_; }

 private:
  ui::TextLabel* title_;
  ui::TextLabel* subtitle_;
};
