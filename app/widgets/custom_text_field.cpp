/*
 * Shows a caption above a FieldBox, which paints the rounded fill and a border whose width and
 * colour switch with focus; the event filter on the line edit reports that focus. Text flows both
 * ways between the QLineEdit and a TextController, either the caller's or one owned here, and a
 * comparison stops the echo. Only edits made by the user reach onChanged. The eye flips
 * _obscureText, and applyObscure then sets the echo mode, icon and tooltip. Enter runs submit,
 * which moves focus on before calling onSubmitted, while applyTheme reapplies the style sheet,
 * palette and font on every theme change.
 */
#include "widgets/custom_text_field.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include "ui/icon_button.h"
#include "ui/icon_view.h"
#include "ui/text_label.h"

namespace {

// The rounded, filled box of the field; its border follows the focus.
class FieldBox : public QWidget {
 public:
  explicit FieldBox(QWidget* parent) : QWidget(parent) {
    // paintEvent reads the current theme each time, so a repaint on change is all it needs.
    connect(&ui::Theme::instance(), &ui::Theme::changed, this, qOverload<>(&QWidget::update));
  }
  void setFocused(bool focused) {
    focused_ = focused;
    update();
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    const ui::TextFieldStyle& style = ui::Theme::current().textField;
    const qreal width = focused_ ? style.focusBorderWidth : style.restBorderWidth;
    const QColor border = focused_ ? style.focusBorder : style.restBorder;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The stroke is centred on the path, so the box is inset by half its width; a 2 px border
    // gives a 1 px inset on each side, keeping it inside the widget.
    const QRectF box = QRectF(rect()).adjusted(width / 2, width / 2, -width / 2, -width / 2);
    QPainterPath path;
    path.addRoundedRect(box, style.cornerRadius, style.cornerRadius);
    p.fillPath(path, style.fill);
    // A zero width or a fully transparent colour draws no stroke at all.
    if (width > 0 && border.alpha() > 0) {
      p.setPen(QPen(border, width));
      p.drawPath(path);
    }
  }

 private:
  bool focused_ = false;
};

Qt::InputMethodHints hintsFor(CustomTextField::KeyboardType type) {
  switch (type) {
    case CustomTextField::KeyboardType::EmailAddress: return Qt::ImhEmailCharactersOnly | Qt::ImhNoAutoUppercase;
    case CustomTextField::KeyboardType::Phone: return Qt::ImhDialableCharactersOnly;
    case CustomTextField::KeyboardType::Number: return Qt::ImhDigitsOnly;
    case CustomTextField::KeyboardType::Decimal: return Qt::ImhFormattedNumbersOnly;
    case CustomTextField::KeyboardType::Text: return Qt::ImhNone;
  }
  // Reached only for a value outside the enum.
  return Qt::ImhNone;
}

}  // namespace

CustomTextField::CustomTextField(Params params, QWidget* parent)
    : QWidget(parent), params_(std::move(params)), _obscureText(params_.isPassword) {
  // A supplied controller stays the caller's, and the QPointer goes null if they delete it; an own
  // one is parented to this field.
  controller_ = params_.controller ? params_.controller : new ui::TextController(this);

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(8);
  auto* caption = new ui::TextLabel(params_.label, {14, QFont::DemiBold}, {}, this);
  caption->setObjectName("fieldLabel");
  column->addWidget(caption);

  box_ = new FieldBox(this);
  box_->setFixedHeight(kFieldHeight);
  auto* row = new QHBoxLayout(box_);
  row->setContentsMargins(kIconInset, 0, 4, 0);
  row->setSpacing(kIconGap);
  auto* icon = new ui::IconView(
      params_.leadingIcon, kIconSize, [](const ui::ThemeData& t) { return t.colorScheme.onSurfaceVariant; }, box_);
  row->addWidget(icon);
  edit_ = new QLineEdit(box_);
  edit_->setFrame(false);
  edit_->setPlaceholderText(params_.hint);
  edit_->setText(controller_->text());
  edit_->setInputMethodHints(hintsFor(params_.keyboardType));
  // Watches the edit's focus in and out to switch the box's border.
  edit_->installEventFilter(this);
  row->addWidget(edit_, 1);
  eye_ = new ui::IconButton("visibility", ui::quietIconColor(), 22, 40, box_);
  eye_->setObjectName("obscureToggle");
  eye_->setFocusPolicy(Qt::NoFocus);  // Enter moves on to the next field, not to the eye
  eye_->setVisible(params_.isPassword);
  row->addWidget(eye_);
  column->addWidget(box_);
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  // Focusing the field focuses the edit inside it.
  setFocusProxy(edit_);

  connect(eye_, &ui::InkWell::clicked, this, [this] {
    _obscureText = !_obscureText;
    applyObscure();
  });
  // Guarded because the caller's controller may already be gone.
  connect(edit_, &QLineEdit::textChanged, this, [this](const QString& text) {
    if (controller_) controller_->setText(text);
  });
  // The comparison ends the round trip, since edit text changed to controller text changed and
  // back would otherwise repeat.
  connect(controller_, &ui::TextController::textChanged, this, [this](const QString& text) {
    if (edit_->text() != text) edit_->setText(text);
  });
  // textEdited fires only for user edits, so setText and controller updates never reach onChanged.
  connect(edit_, &QLineEdit::textEdited, this, [this](const QString& text) {
    if (params_.onChanged) params_.onChanged(text);
  });
  connect(edit_, &QLineEdit::returnPressed, this, &CustomTextField::submit);
  applyObscure();
  ui::bindTheme(this, [this](const ui::ThemeData&) { applyTheme(); });
}

QString CustomTextField::text() const { return edit_->text(); }

// The controller follows through textChanged, but onChanged is not called.
void CustomTextField::setText(const QString& text) { edit_->setText(text); }

void CustomTextField::setPassword(bool isPassword) {
  params_.isPassword = isPassword;
  eye_->setVisible(isPassword);
  applyObscure();
}

void CustomTextField::applyObscure() {
  // Without the eye the text is always shown.
  const bool hide = params_.isPassword && _obscureText;
  edit_->setEchoMode(hide ? QLineEdit::Password : QLineEdit::Normal);
  // The icon follows _obscureText even when no eye is shown.
  eye_->iconView()->setName(_obscureText ? "visibility" : "visibility_off");
  eye_->setToolTip(_obscureText ? QStringLiteral("Show password") : QStringLiteral("Hide password"));
}

void CustomTextField::submit() {
  // Copied first: the callback may remove this field.
  const QString text = edit_->text();
  const auto onSubmitted = params_.onSubmitted;
  // A password field gives up focus instead of passing it on.
  if (params_.isPassword) {
    edit_->clearFocus();
  } else {
    // The next field that takes keyboard focus.
    for (QWidget* w = edit_->nextInFocusChain(); w && w != edit_; w = w->nextInFocusChain()) {
      if ((w->focusPolicy() & Qt::TabFocus) && w->isVisible() && w->isEnabled() && w->window() == window()) {
        w->setFocus(Qt::TabFocusReason);
        break;
      }
    }
  }
  // Uses the local copies, which still hold even if the callback deletes this field.
  if (onSubmitted) onSubmitted(text);
}

void CustomTextField::applyTheme() {
  const ui::ThemeData& theme = ui::Theme::current();
  // U+2022 for every hidden character. The colours go through the palette:
  // a style sheet's `color` would also set the hint, to half the text.
  edit_->setStyleSheet(u"QLineEdit{background:transparent;border:none;padding:0;lineedit-password-character:8226;}"_qs);
  QPalette pal = edit_->palette();
  pal.setColor(QPalette::PlaceholderText, theme.colorScheme.hintText);
  pal.setColor(QPalette::Text, theme.colorScheme.onSurface);
  pal.setColor(QPalette::Highlight, theme.colorScheme.primary);
  edit_->setPalette(pal);
  edit_->setFont(ui::fontFor({16}));
}

bool CustomTextField::eventFilter(QObject* watched, QEvent* event) {
  if (watched == edit_) {
    // box_ is always the FieldBox made in the constructor, so the cast holds.
    if (event->type() == QEvent::FocusIn) static_cast<FieldBox*>(box_)->setFocused(true);
    if (event->type() == QEvent::FocusOut) static_cast<FieldBox*>(box_)->setFocused(false);
  }
  // No event is consumed here; the edit still handles its own focus.
  return QWidget::eventFilter(watched, event);
}
