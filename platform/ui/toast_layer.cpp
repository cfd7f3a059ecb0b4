#include "ui/toast_layer.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include "ui/theme.h"
#include "ui/theme_binding.h"
#include "ui/toast_text.h"

namespace ui {

namespace {

constexpr int kToastWidth = 360;
constexpr int kMargin = 16;

QColor accentOf(ToastType type) {
  switch (type) {
    case ToastType::Success: return QColor(0xFF22C55E);
    case ToastType::Error: return QColor(0xFFEF4444);
    case ToastType::Info: return QColor(0xFF3B82F6);
  }
  return QColor(0xFF3B82F6);
}

// A filled toast's fill: the theme's notice colour of its type, deepened so
// that white text reads on it; its accent when the theme has none.
QColor fillOf(ToastType type, const ThemeData& theme) {
  const ColorScheme& c = theme.colorScheme;
  const QColor& fill = type == ToastType::Success ? c.success : type == ToastType::Error ? c.errorNotice : c.infoNotice;
  return fill.isValid() ? fill : accentOf(type);
}

QString glyphOf(ToastType type) {
  switch (type) {
    case ToastType::Success: return QStringLiteral("\u2714");
    case ToastType::Error: return QStringLiteral("\u2716");
    case ToastType::Info: return QStringLiteral("\u2139");
  }
  return {};
}

// Its glyph alone, in the palette's colour: no panel, also under the pointer.
class CloseButton : public QToolButton {
 public:
  using QToolButton::QToolButton;

  void setOpacity(qreal opacity) {
    if (opacity == opacity_) return;
    opacity_ = opacity;
    update();
  }

  // The glyph with a space either side and a little room, without the style's frame.
  QSize sizeHint() const override {
    const QSize glyph = fontMetrics().size(Qt::TextShowMnemonic, text());
    return glyph + QSize(2 * fontMetrics().horizontalAdvance(QLatin1Char(' ')) + 3, 3);
  }
  QSize minimumSizeHint() const override { return sizeHint(); }

 protected:
  void paintEvent(QPaintEvent*) override {
    if (opacity_ <= 0) return;
    QPainter p(this);
    p.setOpacity(opacity_);
    p.setPen(palette().color(QPalette::ButtonText));
    p.drawText(rect(), Qt::AlignCenter, text());
  }

 private:
  qreal opacity_ = 1.0;
};

// Plain text in a colour and a pixel size.
void setLook(QWidget* widget, QPalette::ColorRole role, const QColor& colour, int pixelSize,
             QFont::Weight weight = QFont::Normal) {
  QPalette palette = widget->palette();
  palette.setColor(role, colour);
  widget->setPalette(palette);
  QFont font = widget->font();
  font.setPixelSize(pixelSize);
  font.setWeight(weight);
  widget->setFont(font);
}

class ToastCard : public QWidget {
 public:
  ToastCard(const ToastOptions& options, QWidget* parent) : QWidget(parent), options_(options) {
    setObjectName("toast");
    setAttribute(Qt::WA_StyledBackground, false);
    setFixedWidth(kToastWidth);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(14, 12, 8, 12);
    row->setSpacing(10);

    icon_ = new ToastText(glyphOf(options.type), false, this);
    row->addWidget(icon_, 0, Qt::AlignTop);

    auto* texts = new QVBoxLayout();
    texts->setSpacing(2);
    title_ = new ToastText(options.title, true, this);
    title_->setObjectName("toastTitle");
    texts->addWidget(title_);
    if (options.description) {
      description_ = new ToastText(*options.description, true, this);
      description_->setObjectName("toastDescription");
      texts->addWidget(description_);
    }
    row->addLayout(texts, 1);

    close_ = new CloseButton(this);
    close_->setObjectName("toastClose");
    close_->setText(QStringLiteral("\u2715"));
    close_->setAutoRaise(true);
    close_->setCursor(Qt::PointingHandCursor);
    row->addWidget(close_, 0, Qt::AlignTop);
    connect(close_, &QToolButton::clicked, this, [this] { dismiss(); });
    // A flat toast's texts are in theme colours: they follow a switch made
    // while it shows, as its background does.
    bindTheme(this, [this](const ThemeData& theme) { applyColours(theme); });

    // Each part paints itself at the card's opacity: an opacity effect would
    // render the whole card offscreen on every frame of the fade.
    setOpacity(0.0);
    fade(1.0);

    QTimer::singleShot(options.autoCloseMs, this, [this] { dismiss(); });
  }

  void dismiss() {
    if (closing_) return;
    closing_ = true;
    QVariantAnimation* fadeOut = fade(0.0);
    connect(fadeOut, &QVariantAnimation::finished, this, [this] {
      hide();
      deleteLater();
    });
  }

  bool closing() const { return closing_; }

 protected:
  void paintEvent(QPaintEvent*) override {
    if (opacity_ <= 0) return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setOpacity(opacity_);
    const ThemeData& theme = Theme::current();
    const QColor accent = accentOf(options_.type);
    QPainterPath path;
    path.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
    if (options_.style == ToastStyle::Filled) {
      p.fillPath(path, fillOf(options_.type, theme));
    } else {
      p.fillPath(path, theme.colorScheme.surface);
      p.setPen(QPen(theme.colorScheme.outlineVariant, 1));
      p.drawPath(path);
      p.fillRect(QRect(0, 10, 4, height() - 20), accent);
    }
  }

 private:
  // From the opacity shown now to `target`, over the toast's animation time;
  // replaces a fade still running.
  QVariantAnimation* fade(qreal target) {
    if (fade_) fade_->stop();
    fade_ = new QVariantAnimation(this);
    fade_->setDuration(options_.animationMs);
    fade_->setStartValue(opacity_);
    fade_->setEndValue(target);
    connect(fade_, &QVariantAnimation::valueChanged, this,
            [this](const QVariant& value) { setOpacity(value.toReal()); });
    fade_->start(QAbstractAnimation::DeleteWhenStopped);
    return fade_;
  }

  void setOpacity(qreal opacity) {
    opacity_ = opacity;
    for (ToastText* text : {icon_, title_, description_}) {
      if (text) text->setOpacity(opacity);
    }
    close_->setOpacity(opacity);
    update();
  }

  void applyColours(const ThemeData& theme) {
    const bool filled = options_.style == ToastStyle::Filled;
    const QColor text = filled ? QColor(Qt::white) : theme.colorScheme.onSurface;
    const QColor subText = filled ? QColor(255, 255, 255, 220) : theme.colorScheme.onSurfaceVariant;
    // Palettes and fonts rather than style sheets: a sheet per label makes
    // each toast slow to show.
    setLook(icon_, QPalette::WindowText, filled ? QColor(Qt::white) : accentOf(options_.type), 16);
    setLook(title_, QPalette::WindowText, text, 14, QFont::DemiBold);
    if (description_) setLook(description_, QPalette::WindowText, subText, 13);
    setLook(close_, QPalette::ButtonText, subText, 12);
    update();
  }

  ToastOptions options_;
  bool closing_ = false;
  qreal opacity_ = 1.0;
  QPointer<QVariantAnimation> fade_;
  ToastText* icon_ = nullptr;
  ToastText* title_ = nullptr;
  ToastText* description_ = nullptr;
  CloseButton* close_ = nullptr;
};

}  // namespace

ToastLayer::ToastLayer(QWidget* window) : QWidget(window) {
  setObjectName("toastLayer");
  column_ = new QVBoxLayout(this);
  column_->setContentsMargins(0, 0, 0, 0);
  column_->setSpacing(8);
  column_->setSizeConstraint(QLayout::SetFixedSize);
  window->installEventFilter(this);
  connect(&Toasts::instance(), &Toasts::raised, this, &ToastLayer::showToast);
  hide();
}

void ToastLayer::showToast(const ToastOptions& options) {
  auto* card = new ToastCard(options, this);
  column_->addWidget(card);
  // Shown now rather than on the layout's next turn, so the layer takes its
  // new size once and the window paints both in one go.
  card->show();
  // Queued: the layout lets go of the card only after `destroyed` has fired.
  connect(card, &QObject::destroyed, this, [this] {
    QMetaObject::invokeMethod(
        this, [this] { relayout(); }, Qt::QueuedConnection);
  });
  show();
  relayout();
}

int ToastLayer::visibleToastCount() const {
  int count = 0;
  for (auto* card : findChildren<ToastCard*>(QString(), Qt::FindDirectChildrenOnly)) {
    if (!card->closing()) ++count;
  }
  return count;
}

void ToastLayer::keepClearOf(QWidget* bar) {
  if (bar == clearOf_) return;
  if (clearOf_) clearOf_->removeEventFilter(this);
  clearOf_ = bar;
  if (bar) {
    bar->installEventFilter(this);
    // Queued: the layer is placed once the bar is really gone.
    connect(bar, &QObject::destroyed, this, [this] {
      QMetaObject::invokeMethod(
          this, [this] { relayout(); }, Qt::QueuedConnection);
    });
  }
  relayout();
}

void ToastLayer::relayout() {
  QWidget* window = parentWidget();
  if (!window) return;
  adjustSize();
  int top = kMargin;
  if (clearOf_ && clearOf_->isVisible() && window->isAncestorOf(clearOf_)) {
    top += clearOf_->mapTo(window, QPoint(0, clearOf_->height())).y();
  }
  move(window->width() - width() - kMargin, top);
  raise();
  if (column_->count() == 0) hide();
}

bool ToastLayer::eventFilter(QObject* watched, QEvent* event) {
  if (watched == clearOf_) {
    switch (event->type()) {
      case QEvent::Show:
      case QEvent::Hide:
      case QEvent::Move:
      case QEvent::Resize: relayout(); break;
      default: break;
    }
  }
  if (watched == parentWidget()) {
    switch (event->type()) {
      case QEvent::Resize: relayout(); break;
      case QEvent::ChildAdded:
      case QEvent::ZOrderChange:
        // Anything shown later (a dialog's barrier, a pushed page) stays below.
        if (isVisible())
          QMetaObject::invokeMethod(
              this, [this] { raise(); }, Qt::QueuedConnection);
        break;
      default: break;
    }
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace ui
