// The dashboard's welcome card: a left-to-right gradient of the primary colour
// with the greeting in the colour meant for text on it.
#pragma once

#include <QColor>
#include <QPixmap>
#include <QWidget>

class BannerWidget : public QWidget {
  Q_OBJECT
 public:
  static const QString kTitle;
  static const QString kSubtitle;

  explicit BannerWidget(QWidget* parent = nullptr);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  // The antialiased gradient card, kept: live toasts repaint the region over it.
  QPixmap card_;
  QColor cardColor_;
};
