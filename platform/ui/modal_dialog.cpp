/*
 * Shows a widget as a modal over the whole window frame. `open` builds the dialog, hands it to the
 * frame's navigator (which parents and sizes it), centres the content and starts the entry
 * animation. `closeWith` detaches it from the navigator, cross-fades the frame, schedules deletion
 * and emits `finished` once. The destructor emits `finished` only if no close came first.
 * `showDialog` wraps the `finished` signal in a coroutine awaiter. `closed_` is the guard that
 * keeps `finished` to a single emission, and `appearance_` drives the barrier alpha and the
 * grow-in scale.
 */
#include "ui/modal_dialog.h"

#include <algorithm>
#include <coroutine>

#include <QApplication>
#include <QEvent>
#include <QGraphicsOpacityEffect>
#include <QMouseEvent>
#include <QPainter>
#include <QVariantAnimation>

#include "ui/app_frame.h"
#include "ui/form_focus.h"
#include "ui/navigator.h"
#include "ui/theme_binding.h"

namespace ui {

ModalDialog::ModalDialog(QWidget* content, const DialogOptions& options)
    : QWidget(nullptr), content_(content), options_(options) {
  setObjectName("modalDialog");
  setFocusPolicy(Qt::ClickFocus);
  if (!options_.barrierLabel.isEmpty()) setAccessibleName(options_.barrierLabel);
  content_->setParent(this);
  // The filter hears the content's layout requests, which the dialog's own `event` does not
  // receive.
  content_->installEventFilter(this);
}

ModalDialog::~ModalDialog() {
  // Removed without being closed (its window went away): waiters hear "dismissed".
  if (!closed_) {
    closed_ = true;
    emit finished(QVariant());
  }
}

ModalDialog* ModalDialog::open(QWidget* place, QWidget* content, const DialogOptions& options) {
  if (!content) return nullptr;
  AppFrame* frame = AppFrame::of(place);
  if (!frame) {
    qWarning("ModalDialog::open: the place is not inside a window frame");
    // The caller handed over ownership of `content`, so it is freed here rather than leaked.
    delete content;
    return nullptr;
  }
  auto* dialog = new ModalDialog(content, options);
  // Must come before `placeContent` and `startAppearance`. It sets the dialog's geometry to the
  // frame, which `placeContent` centres in, and shows it, which `startAppearance` checks.
  frame->navigator()->attachDialog(dialog);
  dialog->placeContent();
  dialog->content_->show();
  dialog->startAppearance();
  // The keyboard starts in the first field (a content hidden while it grows in gets it once shown).
  if (dialog->content_->isVisible()) ui::focusFirstField(dialog->content_);
  return dialog;
}

ModalDialog* ModalDialog::of(const QWidget* inside) {
  for (const QWidget* w = inside; w; w = w->parentWidget()) {
    if (auto* dialog = qobject_cast<ModalDialog*>(const_cast<QWidget*>(w))) return dialog;
  }
  return nullptr;
}

QRect ModalDialog::contentGeometry() const { return content_->geometry(); }

void ModalDialog::placeContent() {
  const QRect area = rect().marginsRemoved(options_.insets);
  const QSize hint = content_->sizeHint().expandedTo(content_->minimumSizeHint());
  // The lower bound is capped by the area so it cannot pass the upper one, which `std::clamp`
  // requires. In a 400-wide area, a 500-wide hint with no size limits clamps to 400.
  const int width = std::clamp(hint.width(), std::min(content_->minimumWidth(), area.width()),
                               std::max(0, std::min(content_->maximumWidth(), area.width())));
  int height = content_->hasHeightForWidth() ? content_->heightForWidth(width) : hint.height();
  // `heightForWidth` returns -1 when the widget has no such rule, so the size hint is used
  // instead.
  if (height < 0) height = hint.height();
  height = std::clamp(height, std::min(content_->minimumHeight(), area.height()),
                      std::max(0, std::min(content_->maximumHeight(), area.height())));
  QRect box(0, 0, width, height);
  box.moveCenter(area.center());
  content_->setGeometry(box);
}

void ModalDialog::startAppearance() {
  // With no duration, or while hidden, `appearance_` stays at 1 and the dialog shows at once.
  if (options_.transitionMs <= 0 || !isVisible()) return;
  appearance_ = 0.0;
  QGraphicsOpacityEffect* opacity = nullptr;
  if (options_.transition == DialogOptions::Transition::ScaleFade) {
    // ScaleFade paints a grabbed image of the content and hides the real widget until the
    // animation ends. Fade keeps the widget live behind an opacity effect.
    snapshot_ = content_->grab();
    content_->hide();
  } else {
    opacity = new QGraphicsOpacityEffect(content_);
    opacity->setOpacity(0.0);
    content_->setGraphicsEffect(opacity);
  }
  appear_ = new QVariantAnimation(this);
  appear_->setStartValue(0.0);
  appear_->setEndValue(1.0);
  appear_->setDuration(options_.transitionMs);
  appear_->setEasingCurve(options_.transition == DialogOptions::Transition::ScaleFade ? QEasingCurve::Linear
                                                                                      : QEasingCurve::OutCubic);
  // Guarded because the effect belongs to the content and can be deleted before the animation
  // stops.
  QPointer<QGraphicsOpacityEffect> effect(opacity);
  connect(appear_, &QVariantAnimation::valueChanged, this, [this, effect](const QVariant& v) {
    appearance_ = v.toReal();
    if (effect) effect->setOpacity(appearance_);
    update();
  });
  connect(appear_, &QVariantAnimation::finished, this, [this] {
    appearance_ = 1.0;
    snapshot_ = QPixmap();
    content_->setGraphicsEffect(nullptr);  // drawing through an effect costs on every frame
    const bool wasHidden = content_->isHidden();
    content_->show();
    // Focus goes to the first field only if this path revealed the content, since `open` already
    // focused a content that was visible. A dialog closed mid-animation takes no focus.
    if (wasHidden && !closed_) ui::focusFirstField(content_);
    update();
  });
  appear_->start(QAbstractAnimation::DeleteWhenStopped);
}

void ModalDialog::closeWith(const QVariant& result) {
  if (closed_) return;
  closed_ = true;
  result_ = result;
  AppFrame* frame = AppFrame::of(this);
  // The frame is grabbed before detaching, so the fade runs from the look with the dialog to the
  // look without it.
  const QPixmap before = frame && frame->isVisible() ? frame->grab() : QPixmap();
  if (frame) frame->navigator()->detachDialog(this);
  hide();
  if (frame && !before.isNull()) frame->fadeOutSnapshot(before, options_.transitionMs);
  // Deletion is deferred, so receivers of `finished` can still read `result()`. `closed_` stops
  // the destructor from emitting a second time.
  deleteLater();
  emit finished(result_);
}

void ModalDialog::paintEvent(QPaintEvent*) {
  QPainter p(this);
  // The barrier fades in along with `appearance_`.
  p.fillRect(rect(), ui::withAlpha(options_.barrierColor, appearance_));
  if (!snapshot_.isNull()) {
    // Grows from nothing about its centre while fading in.
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.setOpacity(appearance_);
    const QRectF box = content_->geometry();
    const QPointF centre = box.center();
    p.translate(centre);
    // Scales about the content's centre. At 0.5 the snapshot is half size, still centred on the
    // content box, and half opaque.
    p.scale(appearance_, appearance_);
    p.translate(-centre);
    p.drawPixmap(box, snapshot_, QRectF(snapshot_.rect()));
  }
}

void ModalDialog::mousePressEvent(QMouseEvent* event) {
  // A press is remembered as on the barrier only when it was a left press outside the content.
  pressOnBarrier_ = event->button() == Qt::LeftButton && !content_->geometry().contains(event->position().toPoint());
  event->accept();
}

void ModalDialog::mouseReleaseEvent(QMouseEvent* event) {
  const bool onBarrier = !content_->geometry().contains(event->position().toPoint());
  // Both the press and the release must land on the barrier. A drag that starts in the content and
  // ends outside does not close the dialog.
  if (pressOnBarrier_ && onBarrier && event->button() == Qt::LeftButton && options_.barrierDismissible) {
    pressOnBarrier_ = false;
    closeWith(QVariant());
    return;
  }
  pressOnBarrier_ = false;
  event->accept();
}

void ModalDialog::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  placeContent();
}

bool ModalDialog::event(QEvent* event) {
  // The content's size hint changed (it called updateGeometry): placed anew.
  if (event->type() == QEvent::LayoutRequest) placeContent();
  return QWidget::event(event);
}

bool ModalDialog::focusNextPrevChild(bool next) {
  const auto isStop = [this](const QWidget* w) {
    // A widget that hands its focus on is not a stop: the one it hands it to is.
    return content_->isAncestorOf(w) && (w->focusPolicy() & Qt::TabFocus) && !w->focusProxy() &&
           w->isVisibleTo(content_) && w->isEnabled();
  };
  QWidget* from = QApplication::focusWidget();
  // If focus is outside the content, the walk starts from the content itself.
  if (!from || !content_->isAncestorOf(from)) from = content_;
  for (QWidget* w = from;;) {
    w = next ? w->nextInFocusChain() : w->previousInFocusChain();
    // After a full lap with no other stop, it returns true only if the starting widget is a stop.
    // Focus then stays put instead of leaving the dialog.
    if (!w || w == from) return isStop(from);
    if (isStop(w)) {
      w->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
      return true;
    }
  }
}

bool ModalDialog::eventFilter(QObject* watched, QEvent* event) {
  if (watched == content_ && event->type() == QEvent::LayoutRequest) {
    QMetaObject::invokeMethod(
        this, [this] { placeContent(); }, Qt::QueuedConnection);
  }
  return QWidget::eventFilter(watched, event);
}

namespace detail {
// A named local of a class outside the coroutine (see engine::detail::MethodAwaiter).
struct DialogAwaiter {
  QPointer<ModalDialog> dialog;
  QVariant result;
  // Ready at once when `open` failed (a null pointer) or the dialog has already closed. Either way
  // there is no `finished` left to wait for.
  bool await_ready() const noexcept { return !dialog || dialog->isClosed(); }
  void await_suspend(std::coroutine_handle<> handle) {
    // `this` stays valid because the awaiter lives in the coroutine frame until it resumes. Using
    // the dialog as the context drops the connection when the dialog goes away.
    QObject::connect(dialog, &ModalDialog::finished, dialog, [this, handle](const QVariant& r) {
      result = r;
      // Resumed from the event loop, never from inside the dialog's teardown.
      QMetaObject::invokeMethod(
          qApp, [handle] { handle.resume(); }, Qt::QueuedConnection);
    });
  }
  QVariant await_resume() {
    // If the dialog closed before the wait began, its stored result is read here. A failed `open`
    // gives an invalid value.
    if (dialog && dialog->isClosed() && !result.isValid()) result = dialog->result();
    return result;
  }
};
}  // namespace detail

QCoro::Task<QVariant> showDialog(QWidget* place, QWidget* content, DialogOptions options) {
  // `options` is taken by value so it lives in the coroutine frame. The awaiter is a named local
  // so it outlives the suspension.
  detail::DialogAwaiter awaiter{ModalDialog::open(place, content, options), {}};
  co_return co_await awaiter;
}

}  // namespace ui
