/*
 * Decides the image's look once, in the constructor, from the kind of source: inline data is
 * decoded on the spot, a source the loader cannot fetch is marked broken at once, an image the
 * loader already holds or a load that already failed is shown immediately, and anything else waits
 * for the loader's finished signal. show stores the image and takes the given fallback look when
 * it is null. paintEvent clips to the rounded box and draws either the picture or a grey box with
 * an icon.
 */
#include "screens/appointments/widgets/attached_image_view.h"

#include <algorithm>

#include <QPainter>
#include <QPainterPath>

#include "core/services/image_loader.h"
#include "ui/material_icons.h"

AttachedImageView::AttachedImageView(const QString& source, QSize size, qreal cornerRadius, QWidget* parent)
    : QWidget(parent), source_(source), radius_(cornerRadius) {
  setObjectName("attachedImage");
  setFixedSize(size);
  if (ImageLoader::isInlineImage(source_)) {
    // A null decode leaves the BadInline look, which paints the plain image icon rather than the
    // broken one.
    show(ImageLoader::decodeInline(source_), Look::BadInline);
    return;
  }
  if (!ImageLoader::isLoadable(source_)) {
    look_ = Look::Broken;
    return;
  }
  ImageLoader& loader = ImageLoader::instance();
  const QImage ready = loader.image(source_);
  // A failed load with no image ends as Broken here instead of waiting for a signal.
  if (!ready.isNull() || loader.status(source_) == ImageLoader::Status::Failed) {
    show(ready, Look::Broken);
    return;
  }
  connect(&loader, &ImageLoader::finished, this, [this](const QString& url, bool) {
    // The loader signals for every address; only this source's result is taken, and only while the
    // view is still Loading.
    if (url != source_ || look_ != Look::Loading) return;
    show(ImageLoader::instance().image(url), Look::Broken);
  });
}

void AttachedImageView::show(const QImage& picture, Look otherwise) {
  picture_ = picture;
  look_ = picture_.isNull() ? otherwise : Look::Picture;
  update();
}

void AttachedImageView::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::SmoothPixmapTransform);
  QPainterPath clip;
  clip.addRoundedRect(QRectF(rect()), radius_, radius_);
  p.setClipPath(clip);
  if (look_ == Look::Picture) {
    // Covers the box, cropped to its middle.
    const QSizeF scaled = QSizeF(picture_.size()).scaled(size(), Qt::KeepAspectRatioByExpanding);
    QRectF target(QPointF(), scaled);
    target.moveCenter(QRectF(rect()).center());
    p.drawImage(target, picture_);
    return;
  }
  p.fillRect(rect(), kBoxColor);
  // While loading, only the grey box shows, with no icon.
  if (look_ == Look::Loading) return;
  // The icon is a third of the shorter side, at least 16; a 120×90 box gives 30.
  const int iconSize = std::max(16, std::min(width(), height()) / 3);
  p.setFont(ui::MaterialIcons::font(iconSize));
  p.setPen(QColor(255, 255, 255, 0xB3));
  p.drawText(rect(), Qt::AlignCenter, ui::MaterialIcons::glyph(look_ == Look::Broken ? u"broken_image" : u"image"));
}
