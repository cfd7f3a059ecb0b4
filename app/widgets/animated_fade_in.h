// Fades a section in and slides it into place when it is first shown (600 ms,
// ease-out cubic). New content later appears at once, without a new fade.
#pragma once

#include <QPointF>
#include <QPointer>
#include <QWidget>

class QGraphicsOpacityEffect;
class QVariantAnimation;

class AnimatedFadeIn : public QWidget {
  Q_OBJECT
 public:
  static constexpr int kDurationMs = 600;
  // Content taller than this slides in without the opacity fade.
  static constexpr int kMaxFadedHeight = 4000;

  // `slideOffset`: where the content starts, relative to its place.
  explicit AnimatedFadeIn(QWidget* content, QPointF slideOffset = {0, 30}, QWidget* parent = nullptr);

  QWidget* content() const { return content_; }
  // Replaces (and deletes) the content; no new fade.
  void setContent(QWidget* content);
  // 0 at the start of the fade, 1 once the content is in place.
  qreal progress() const { return t_; }

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;
  bool hasHeightForWidth() const override;
  int heightForWidth(int width) const override;

 protected:
  bool event(QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void place();
  void adopt(QWidget* content);

  QPointer<QWidget> content_;
  QPointF offset_;
  qreal t_ = 0.0;
  bool started_ = false;
  QPointer<QGraphicsOpacityEffect> opacity_;
};
