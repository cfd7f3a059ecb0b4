// The revenue line: one point per month, y fixed from 0 to 100000, grid
// lines every 20000, a gradient line over a fading area, and a tooltip
// snapped to the point nearest the pointer. Changes of the values tween over
// 800 ms; the tween stands still while the plot is hidden or its window minimised.
#pragma once

#include <vector>

#include <QStringList>
#include <QWidget>

class OffScreenPause;
class QVariantAnimation;

class RevenueLinePlot : public QWidget {
  Q_OBJECT
 public:
  static constexpr int kHeight = 300;
  static constexpr int kTweenMs = 800;
  static constexpr double kMaxY = 100000;
  static constexpr double kGridStep = 20000;
  static constexpr int kLeftMargin = 42;
  static constexpr int kBottomMargin = 30;

  explicit RevenueLinePlot(QWidget* parent = nullptr);

  // The months label the bottom axis; `values` are what the line tweens to.
  void setPoints(const QStringList& months, const std::vector<double>& values);

  // The values as drawn now (mid-tween included).
  const std::vector<double>& shownValues() const { return shown_; }
  bool isTweening() const;
  // Moving now (the tween of a hidden plot or a minimised window waits, paused).
  bool isTweenRunning() const;
  // Where point `index` is drawn now, in the plot's coordinates.
  QPointF pointAt(int index) const;
  QRectF plotRect() const;
  // The x range: 0 .. count - 1, or -1 .. 1 around a single point.
  double minX() const;
  double maxX() const;
  // Left labels bottom up ("0k" .. "100k"); bottom labels by whole x of the range.
  static QStringList leftLabels();
  QStringList bottomLabels() const;
  int hoveredIndex() const { return hovered_; }
  QString tooltipText() const;
  // Snaps the tooltip to the point nearest `x` (none outside the plot).
  void hoverAt(QPointF position);

  QSize sizeHint() const override { return {400, kHeight}; }
  QSize minimumSizeHint() const override { return {120, kHeight}; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void leaveEvent(QEvent* event) override;

 private:
  double yToPixel(double value) const;
  double xToPixel(double x) const;

  QStringList months_;
  std::vector<double> from_, target_, shown_;
  QVariantAnimation* tween_;
  OffScreenPause* offScreen_;
  int hovered_ = -1;
};
