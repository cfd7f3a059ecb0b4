// A cross-fade inside one widget: a picture of what it showed before is laid
// over it and fades out, so the new content beneath appears to fade in.
#pragma once

#include <QPixmap>
#include <QWidget>

class QVariantAnimation;

class SnapshotFade : public QWidget {
  Q_OBJECT
 public:
  // Covers `area` with `before` and fades it out over `ms`; deletes itself at
  // the end. Does nothing for an empty picture.
  static SnapshotFade* start(QWidget* area, const QPixmap& before, int ms);

  qreal opacity() const { return opacity_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  SnapshotFade(QWidget* area, const QPixmap& before);

  QPixmap before_;
  qreal opacity_ = 1.0;
  QVariantAnimation* fade_;
};
