#include "screens/doctors/widgets/doctor_avatar.h"

#include <QPainter>
#include <QPainterPath>

#include "core/services/image_loader.h"
#include "tables/doctor_table_model.h"
#include "ui/icon_painting.h"
#include "ui/text_style.h"
#include "ui/theme.h"
#include "ui/theme_binding.h"

namespace doctor_avatar {

void paint(QPainter& painter, const QRectF& circle, const QModelIndex& index, qreal initialSize) {
  const ui::ThemeData& theme = ui::Theme::current();
  const QColor primary = theme.colorScheme.primary;
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  painter.setPen(Qt::NoPen);
  painter.setBrush(ui::withAlpha(primary, 0.1));
  painter.drawEllipse(circle);

  const QVariant url = index.data(DoctorTableModel::ImageUrlRole);
  // A failed or refused picture falls back to the initial; one still on its way leaves the circle empty.
  if (url.isValid() && ImageLoader::instance().status(url.toString()) != ImageLoader::Status::Failed) {
    const QImage photo = ImageLoader::instance().image(url.toString());
    if (!photo.isNull()) {
      QPainterPath clip;
      clip.addEllipse(circle);
      painter.setClipPath(clip);
      // Cover the circle, cropping the longer side.
      const QSizeF size = QSizeF(photo.size()).scaled(circle.size(), Qt::KeepAspectRatioByExpanding);
      QRectF target(QPointF(), size);
      target.moveCenter(circle.center());
      painter.drawImage(target, photo);
    }
    painter.restore();
    return;
  }
  const QString initial = index.data(DoctorTableModel::InitialRole).toString();
  if (initial.isEmpty()) {
    // No name to take a letter from: a person outline instead.
    const int size = int(initialSize * 1.2);
    ui::drawIcon(painter, u"person", primary, size, circle.center());
  } else {
    painter.setPen(theme.colorScheme.primaryText);
    painter.setFont(ui::fontFor({initialSize, QFont::Bold}));
    painter.drawText(circle, Qt::AlignCenter, initial);
  }
  painter.restore();
}

}  // namespace doctor_avatar
