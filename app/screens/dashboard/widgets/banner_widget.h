// The dashboard's welcome card: a left-to-right gradient of the primary colour
// with the greeting in the colour meant for text on it.
#pragma once

#include <QColor>
#include <QPixmap>
#include <QWidget>

class LineHeightLabel;

class BannerWidget : public QWidget {
  Q_OBJECT
 public:
  static const QString kTitle;
  static const QString kSubtitle;

  explicit BannerWidget(QWidget* parent = nullptr);

  // The subtitle as shown at a width class: on mobile one paragraph that
  // reflows, wider the two lines with their break.
  static QString subtitleFor(bool mobile);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  // The antialiased gradient card, kept: live toasts repaint the region over it.
  void followWidth();

  LineHeightLabel* subtitle_;
  QPixmap card_;
  QColor cardColor_;
};
