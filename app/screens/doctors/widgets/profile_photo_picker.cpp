/*
 * Draws a tinted ring around a circle that shows either a person icon or the picked picture,
 * cropped to the circle. A camera badge placed at the circle's lower right is the only control,
 * and its click calls the onPick callback. setImagePath() reads and downsizes the file and
 * repaints, and theme changes repaint too.
 */
#include "screens/doctors/widgets/profile_photo_picker.h"

#include <QHBoxLayout>
#include <QImageReader>
#include <QPainter>
#include <QPainterPath>

#include "core/services/image_loader.h"
#include "ui/icon_painting.h"
#include "ui/icon_view.h"
#include "ui/ink_well.h"
#include "ui/theme.h"
#include "ui/theme_binding.h"

namespace {
constexpr int kBadge = 38;
// 2 · (60 + 4) = 128 pixels, the ring's full diameter.
constexpr int kSide = 2 * (ProfilePhotoPicker::kRadius + ProfilePhotoPicker::kRing);
}  // namespace

ProfilePhotoPicker::ProfilePhotoPicker(std::function<void()> onPick, QWidget* parent) : QWidget(parent) {
  setObjectName("profilePhotoPicker");
  setFixedSize(sizeHint());
  badge_ = new ui::InkWell(this);
  badge_->setObjectName("profilePhotoBadge");
  badge_->setFixedSize(kBadge, kBadge);
  badge_->setCornerRadius(ui::InkWell::kStadium);
  badge_->setFill([](const ui::ThemeData& t) { return t.colorScheme.primary; });
  badge_->setBorder(QColor(Qt::white), 3);
  badge_->setInkColor(QColor(Qt::white));
  auto* layout = new QHBoxLayout(badge_);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(new ui::IconView(u"camera_alt"_qs, 18, ui::mainButtonTextColor(), badge_), 0, Qt::AlignCenter);
  // A null callback is skipped, so a picker built without one simply ignores clicks.
  connect(badge_, &ui::InkWell::clicked, this, [onPick = std::move(onPick)] {
    if (onPick) onPick();
  });
  ui::bindTheme(this, [this](const ui::ThemeData&) { update(); });
}

QSize ProfilePhotoPicker::sizeHint() const { return {kSide, kSide}; }

void ProfilePhotoPicker::setImagePath(const QString& path) {
  QImageReader reader(path);
  reader.setAllocationLimit(ImageLoader::kAllocationLimitMb);
  reader.setAutoTransform(true);
  const QSize size = reader.size();
  // 240 pixels, twice the circle's 120-pixel diameter.
  const int side = 2 * kRadius * 2;  // enough for a sharp circle on a high-density screen
  if (size.isValid() && (size.width() > side || size.height() > side)) {
    // Expanding keeps the shorter side at 240, so the crop still fills the circle; 1000×500 reads
    // as 480×240, while smaller pictures and unknown sizes are read as they are.
    reader.setScaledSize(size.scaled(side, side, Qt::KeepAspectRatioByExpanding));
  }
  // A read failure leaves a null image, and paintEvent() then shows the person icon.
  image_ = reader.read();
  update();
}

void ProfilePhotoPicker::resizeEvent(QResizeEvent*) {
  // On the ring at the lower right.
  const QPointF centre(width() / 2.0, height() / 2.0);
  // 0.7 of the radius along both axes puts the badge near the circle's lower-right edge; on the
  // 128-pixel widget its centre is at (106, 106) and its top-left at (87, 87), so the 38-pixel
  // badge stays inside.
  const QPointF spot = centre + QPointF(kRadius * 0.7, kRadius * 0.7);
  badge_->move(int(spot.x() - kBadge / 2.0), int(spot.y() - kBadge / 2.0));
}

void ProfilePhotoPicker::paintEvent(QPaintEvent*) {
  const ui::ThemeData& theme = ui::Theme::current();
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::SmoothPixmapTransform);
  const QPointF centre(width() / 2.0, height() / 2.0);
  p.setPen(Qt::NoPen);
  p.setBrush(ui::withAlpha(theme.colorScheme.primary, 0.25));
  p.drawEllipse(centre, kRadius + kRing, kRadius + kRing);
  p.setBrush(theme.colorScheme.surfaceContainerHighest);
  const QRectF circle(centre - QPointF(kRadius, kRadius), QSizeF(2 * kRadius, 2 * kRadius));
  p.drawEllipse(circle);
  if (!image_.isNull()) {
    QPainterPath clip;
    clip.addEllipse(circle);
    p.setClipPath(clip);
    // The picture is scaled to cover the circle and centred, and the clip cuts off what lies
    // outside.
    QRectF target(QPointF(), QSizeF(image_.size()).scaled(circle.size(), Qt::KeepAspectRatioByExpanding));
    target.moveCenter(circle.center());
    p.drawImage(target, image_);
    // Returning here keeps the placeholder icon from being drawn over the picture.
    return;
  }
  ui::drawIcon(p, u"person", ui::withAlpha(theme.colorScheme.onSurface, 0.35), 56, centre);
}
