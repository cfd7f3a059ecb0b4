// The "LIVE AI SYNC" pill whose green dot glows with a pulse for as long as it
// exists; the pulse rests while the pill is not shown. It shows no connection
// state and has no action.
#pragma once

#include <QVariantAnimation>
#include <QWidget>

class LiveSyncBadge : public QWidget {
  Q_OBJECT
 public:
  explicit LiveSyncBadge(QWidget* parent = nullptr);

  void setCompact(bool compact);
  qreal pulse() const { return pulse_.currentValue().toReal(); }
  const QVariantAnimation& pulseAnimation() const { return pulse_; }

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return sizeHint(); }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  bool compact_ = false;
  QVariantAnimation pulse_;
};
