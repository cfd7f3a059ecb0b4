/*
 * Paints the welcome card and keeps its subtitle's line breaks suited to the width. The gradient
 * card is drawn once into a pixmap and reused until its size, pixel ratio or primary colour
 * changes. The title and subtitle labels sit on top in a column padded by 32. On each show and
 * resize the subtitle text is reset for the current width class.
 */
#include "screens/dashboard/widgets/banner_widget.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include "screens/dashboard/widgets/line_height_label.h"
#include "ui/text_label.h"
#include "widgets/responsive.h"

const QString BannerWidget::kTitle = QStringLiteral("Welcome to Calvenna");
const QString BannerWidget::kSubtitle = QStringLiteral(
    "Manage your clinic appointments, track patient records, and streamline your dental practice\nwith ease.");

BannerWidget::BannerWidget(QWidget* parent) : QWidget(parent) {
  setObjectName("dashboardBanner");
  // Maximum vertically: the banner never grows taller than its content asks.
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(32, 32, 32, 32);
  column->setSpacing(0);
  // Dark text: white does not read on the pale primary.
  const ui::ThemeColor text = [](const ui::ThemeData& t) { return t.colorScheme.onPrimaryText; };
  auto* title = new ui::TextLabel(kTitle, {32, QFont::DemiBold, -0.5}, text, this);
  title->setObjectName("bannerTitle");
  title->setWordWrap(true);
  column->addWidget(title);
  column->addSpacing(16);
  subtitle_ = new LineHeightLabel(
      kSubtitle, {16}, 1.5, [](const ui::ThemeData& t) { return ui::withAlpha(t.colorScheme.onPrimaryText, 0.9); },
      this);
  subtitle_->setObjectName("bannerSubtitle");
  column->addWidget(subtitle_);
  ui::bindTheme(this, [this](const ui::ThemeData&) { update(); });
}

QString BannerWidget::subtitleFor(bool mobile) {
  if (!mobile) return kSubtitle;
  // The fixed break would leave "with ease." alone on a narrow line.
  QString flowing = kSubtitle;
  // LineHeightLabel treats each newline as a paragraph break, so swapping it for a space lets the
  // whole text wrap freely.
  flowing.replace(QLatin1Char('\n'), QLatin1Char(' '));
  return flowing;
}

// Called on both resize and show, since the width class can change while hidden; setText ignores
// an unchanged text, so repeated calls cost little.
void BannerWidget::followWidth() { subtitle_->setText(subtitleFor(Responsive::isMobile(this))); }

void BannerWidget::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  followWidth();
}

void BannerWidget::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  followWidth();
}

void BannerWidget::paintEvent(QPaintEvent*) {
  const QColor primary = ui::Theme::current().colorScheme.primary;
  const qreal dpr = devicePixelRatioF();
  // The pixmap is redrawn only when its size, pixel ratio or primary colour differs from the one
  // it was drawn with; theme changes reach here through the update bound in the constructor.
  if (card_.isNull() || card_.deviceIndependentSize() != QSizeF(size()) || card_.devicePixelRatio() != dpr ||
      cardColor_ != primary) {
    // Allocated in device pixels and tagged with the ratio so the card stays sharp on high-density
    // screens.
    card_ = QPixmap((QSizeF(size()) * dpr).toSize());
    card_.setDevicePixelRatio(dpr);
    card_.fill(Qt::transparent);
    cardColor_ = primary;
    QPainter c(&card_);
    c.setRenderHint(QPainter::Antialiasing);
    QLinearGradient gradient(rect().topLeft(), rect().topRight());
    gradient.setColorAt(0, primary);
    gradient.setColorAt(1, ui::withAlpha(primary, 0.8));
    QPainterPath path;
    path.addRoundedRect(QRectF(rect()), 20, 20);
    c.fillPath(path, gradient);
  }
  QPainter p(this);
  p.drawPixmap(0, 0, card_);
}
