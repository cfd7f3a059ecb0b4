// A booking's attached photo at a fixed size: an inline "data:image" text is
// decoded here, an http/https address is loaded through the image loader,
// and anything else shows the broken-image box without any request.
#pragma once

#include <QImage>
#include <QWidget>

class AttachedImageView : public QWidget {
  Q_OBJECT
 public:
  enum class Look { Loading, Picture, BadInline, Broken };
  static inline const QColor kBoxColor{0x42, 0x42, 0x42};

  AttachedImageView(const QString& source, QSize size, qreal cornerRadius, QWidget* parent = nullptr);

  Look look() const { return look_; }
  const QImage& picture() const { return picture_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void show(const QImage& picture, Look otherwise);

  QString source_;
  qreal radius_;
  Look look_ = Look::Loading;
  QImage picture_;
};
