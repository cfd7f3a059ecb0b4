// The service ring: one section per service around an empty centre of radius
// 60, without gaps, clockwise from three o'clock. The touched section is 40
// thick with a larger label, the others 30. Weight changes tween over 800 ms;
// the tween stands still while the ring is hidden.
#pragma once

#include <vector>

#include <QColor>
#include <QStringList>
#include <QWidget>

class OffScreenPause;
class QVariantAnimation;

class ServicePieRing : public QWidget {
  Q_OBJECT
 public:
  static constexpr int kHeight = 250;
  static constexpr int kTweenMs = 800;
  static constexpr qreal kCentreRadius = 60;
  static constexpr qreal kRadius = 30;
  static constexpr qreal kTouchedRadius = 40;

  struct Section {
    double weight = 0;  // negative counts as 0
    QColor color;
    QString label;  // empty: none
  };

  explicit ServicePieRing(QWidget* parent = nullptr);

  void setSections(const std::vector<Section>& sections);

  int touchedIndex() const { return touched_; }
  // The weights as drawn now (mid-tween included).
  const std::vector<double>& shownWeights() const { return shown_; }
  bool isTweening() const;
  // Moving now (the tween of a hidden plot or a minimised window waits, paused).
  bool isTweenRunning() const;
  // No weight to share out: the ring is drawn empty.
  bool isEmptyRing() const;
  // The section under `position`, -1 for none.
  int sectionAt(QPointF position) const;
  // Where the middle of section `index` lies (at half its thickness).
  QPointF sectionMiddle(int index) const;
  qreal radiusOf(int index) const { return index == touched_ ? kTouchedRadius : kRadius; }
  QStringList labels() const { return labels_; }

  QSize sizeHint() const override { return {240, kHeight}; }
  QSize minimumSizeHint() const override { return {220, kHeight}; }

 signals:
  void touchedIndexChanged(int index);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void leaveEvent(QEvent* event) override;

 private:
  void setTouched(int index);
  double total() const;
  // Start and sweep of section `index` in degrees, clockwise from three o'clock.
  std::pair<double, double> angles(int index) const;

  std::vector<QColor> colors_;
  QStringList labels_;
  std::vector<double> from_, target_, shown_;
  QVariantAnimation* tween_;
  OffScreenPause* offScreen_;
  int touched_ = -1;
};
