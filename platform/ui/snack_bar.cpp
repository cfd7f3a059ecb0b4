/*
 * Shows snack bars one at a time in a window's host widget. showSnackBar keeps only the newest
 * request in queue_. showNext builds a card for it, fades it in and arms a timer. finishCurrent
 * fades the card out, then showNext takes the waiting request or hides the host. serial_ is bumped
 * on each show and finish so that stale timers and fade callbacks do nothing, and leaving_ blocks
 * a second fade-out.
 */
#include "ui/snack_bar.h"

#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QPropertyAnimation>
#include <QTimer>

#include "ui/app_frame.h"
#include "ui/card.h"
#include "ui/icon_view.h"
#include "ui/text_label.h"
#include "ui/theme_binding.h"

namespace ui {

namespace {
constexpr QMargins kFloatingMargins{15, 5, 15, 10};
}

SnackBarHost::SnackBarHost(QWidget* frame) : QWidget(frame) {
  setObjectName("snackBarHost");
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  hide();
}

SnackBarHost* SnackBarHost::of(const QWidget* place) {
  AppFrame* frame = AppFrame::of(place);
  return frame ? frame->snackBars() : nullptr;
}

void showSnackBar(const QWidget* place, const SnackBarOptions& options) {
  if (SnackBarHost* host = SnackBarHost::of(place)) {
    host->showSnackBar(options);
  } else {
    qWarning("showSnackBar: the place is not inside a window frame");
  }
}

void SnackBarHost::showSnackBar(const SnackBarOptions& options) {
  // Only the newest waits: an older message is never shown after a newer one.
  queue_.clear();
  queue_.push_back(options);
  // With nothing shown, the new bar shows now. A bar on screen starts fading out. During a
  // fade-out the finished fade picks up the new bar.
  if (!current_) {
    showNext();
  } else if (!leaving_) {
    finishCurrent();
  }
}

QString SnackBarHost::currentMessage() const { return current_ ? current_->message : QString(); }

void SnackBarHost::showNext() {
  if (queue_.empty()) {
    hide();
    return;
  }
  current_ = queue_.front();
  queue_.pop_front();
  const SnackBarOptions& o = *current_;
  // cornerRadius -1 gives 4 when floating, 0 otherwise; 8 stays 8.
  const qreal radius = o.cornerRadius >= 0 ? o.cornerRadius : (o.floating ? 4 : 0);

  auto* card = new Card(this);
  card->setObjectName("snackBar");
  card->setCornerRadius(radius);
  if (o.background && o.foreground == QColor(Qt::white)) {
    // White text on the theme's shade of the colour that it reads on.
    card->setFill(whiteTextFillColor(*o.background));
  } else if (o.background) {
    card->setFill(*o.background);
  } else {
    card->setFill([](const ThemeData& t) { return t.colorScheme.inverseSurface; });
  }
  const ThemeColor text = o.foreground ? fixedColor(*o.foreground)
                                       : ThemeColor([](const ThemeData& t) { return t.colorScheme.onInverseSurface; });
  auto* row = new QHBoxLayout(card);
  row->setContentsMargins(16, 14, 16, 14);
  row->setSpacing(12);
  if (!o.icon.isEmpty()) row->addWidget(new IconView(o.icon, 20, text, card));
  auto* label = new TextLabel(o.message, {14}, text, card);
  label->setObjectName("snackBarText");
  label->setWordWrap(true);
  row->addWidget(label, 1);
  card->setMinimumHeight(48);
  layout()->addWidget(card);
  // Shown now, not when the layout gets to it: a host already on screen (the
  // bar this one replaces has just gone) would otherwise be fitted to a
  // layout without it, and hold the new bar in no height at all.
  card->show();
  card_ = card;

  auto* opacity = new QGraphicsOpacityEffect(card);
  opacity->setOpacity(0.0);
  card->setGraphicsEffect(opacity);
  auto* fadeIn = new QPropertyAnimation(opacity, "opacity", card);
  fadeIn->setDuration(kAnimationMs);
  fadeIn->setStartValue(0.0);
  fadeIn->setEndValue(1.0);
  // Once the card is fully opaque the effect is dropped, because finishCurrent reads any opacity
  // effect still present as a fade-in under way.
  connect(fadeIn, &QPropertyAnimation::finished, card, [card] { card->setGraphicsEffect(nullptr); });
  fadeIn->start(QAbstractAnimation::DeleteWhenStopped);

  QWidget::show();
  relayout();
  // The timer ends this bar only if no later show or finish has bumped serial_ since.
  const int serial = ++serial_;
  QTimer::singleShot(o.durationMs, this, [this, serial] {
    if (serial == serial_) finishCurrent();
  });
}

void SnackBarHost::finishCurrent() {
  if (!current_ || leaving_) return;
  const int serial = ++serial_;
  Card* card = card_;
  // card_ is a QPointer and may already be null; the fade is then skipped.
  if (!card) {
    current_.reset();
    showNext();
    return;
  }
  leaving_ = true;
  // Replaced while still fading in, it fades out from where it stands.
  const auto* entering = qobject_cast<QGraphicsOpacityEffect*>(card->graphicsEffect());
  const qreal from = entering ? entering->opacity() : 1.0;
  auto* opacity = new QGraphicsOpacityEffect(card);
  opacity->setOpacity(from);
  card->setGraphicsEffect(opacity);
  // Parented to the host, not the card, because the card is deleted when the fade finishes.
  auto* fadeOut = new QPropertyAnimation(opacity, "opacity", this);
  fadeOut->setDuration(kAnimationMs);
  fadeOut->setStartValue(from);
  fadeOut->setEndValue(0.0);
  QPointer<Card> guard(card);
  connect(fadeOut, &QPropertyAnimation::finished, this, [this, guard, serial] {
    // The card is deleted even when the callback is stale. After hideCurrent the guard is already
    // null and nothing happens.
    delete guard.data();
    if (serial != serial_) return;
    leaving_ = false;
    current_.reset();
    showNext();
  });
  fadeOut->start(QAbstractAnimation::DeleteWhenStopped);
}

void SnackBarHost::hideCurrent() {
  if (!current_) return;
  // Voids the display timer and any running fade-out's callback, which then only deletes its card.
  ++serial_;
  delete card_.data();
  leaving_ = false;
  current_.reset();
  showNext();
}

void SnackBarHost::relayout() {
  QWidget* frame = parentWidget();
  if (!frame || !current_) return;
  // A floating bar 48 high in an 800×600 frame gets x 15, width 770 and y 600 - 10 - 48 = 542.
  const QMargins m = current_->floating ? kFloatingMargins : QMargins();
  const int width = frame->width() - m.left() - m.right();
  const int height =
      layout()->hasHeightForWidth() ? layout()->totalHeightForWidth(width) : layout()->totalSizeHint().height();
  setGeometry(m.left(), frame->height() - m.bottom() - height, width, height);
  raise();
  if (auto* app = qobject_cast<AppFrame*>(frame)) app->restack();
}

}  // namespace ui
