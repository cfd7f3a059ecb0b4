// The dashboard's welcome card: a left-to-right gradient of the primary colour
// with the greeting in the colour meant for text on it.
#pragma once

#include <QWidget>

class BannerWidget : public QWidget {
  Q_OBJECT
 public:
  static const QString kTitle;
  static const QString kSubtitle;

  explicit BannerWidget(QWidget* parent = nullptr);

 protected:
  void paintEvent(QPaintEvent* event) override;
};
