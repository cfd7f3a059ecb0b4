#pragma once

#include <QWidget>

class QVariantAnimation;

namespace ui {

// An indeterminate circular progress indicator in the theme's primary colour.
class CircularProgressIndicator : public QWidget {
  Q_OBJECT
 public:
  explicit CircularProgressIndicator(QWidget* parent = nullptr, int diameter = 36, qreal strokeWidth = 4.0);
  void setColor(const QColor& color);
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  int diameter_;
  qreal strokeWidth_;
  QColor color_;
  qreal phase_ = 0.0;
  QVariantAnimation* spin_;
};

}  // namespace ui
