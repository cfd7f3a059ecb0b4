// The tile of one tooth in an arch row: the drawing (or a marked box for a
// missing tooth), the surface indicator and the number badge, facing the bite
// plane; amber badge and tinted frame when selected. A tap runs `onTap`.
#pragma once

#include <functional>
#include <optional>

#include <QPixmap>
#include <QWidget>

#include "core/models/dental_chart_model.h"
#include "screens/dental_chart/widgets/anatomical_tooth_painter.h"

class QVariantAnimation;

class ToothRenderWidget : public QWidget {
  Q_OBJECT
 public:
  static constexpr int kDrawingWidth = 36;
  static constexpr int kDrawingHeight = 72;
  static constexpr int kFrameMs = 200;
  // The red of a missing tooth's "M", drawn in its text shade for the theme.
  static constexpr QRgb kMissingMark = 0xFFFF5252;

  ToothRenderWidget(const ToothRecord& tooth, bool isSelected, std::function<void()> onTap, QWidget* parent = nullptr);

  // What the page hands in on each rebuild; the drawing is redone only when
  // the painter's redraw test asks for it.
  void setTooth(const ToothRecord& tooth, bool isSelected);
  const ToothRecord& tooth() const { return tooth_; }
  bool isSelected() const { return isSelected_; }
  // How many times the drawing was painted afresh (not from its cache).
  int drawingsMade() const { return drawingsMade_; }

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return sizeHint(); }

  // The parts' places inside the tile.
  QRect drawingRect() const;
  QRect surfaceIndicatorRect() const;
  QRect badgeRect() const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void _buildToothNumberBadge(QPainter& p) const;
  void _buildToothGraphic(QPainter& p);
  void _buildOcclusalSurfaceGrid(QPainter& p) const;
  void paintFrame(QPainter& p) const;

  // What the tile's picture depends on; the picture is painted again only
  // when this changes.
  struct Look {
    std::int64_t number = 0;
    ToothCondition condition = ToothCondition::healthy;
    bool anySurface = false;
    bool occlusal = false;
    bool selected = false;
    int selection = 0;  // per cent of the frame's animation
    bool hovered = false;
    bool dark = false;
    QSize size;
    int pixelRatio = 100;
    bool operator==(const Look&) const = default;
  };
  Look lookNow() const;

  ToothRecord tooth_;
  bool isSelected_;
  std::function<void()> onTap_;
  bool hovered_ = false;
  bool pressed_ = false;
  qreal selection_ = 0;  // 0 plain .. 1 selected, animated
  QVariantAnimation* frame_;
  std::optional<AnatomicalToothPainter> painted_;
  QPixmap drawing_;
  int drawingsMade_ = 0;
  std::optional<Look> tileLook_;
  QPixmap tile_;
};
