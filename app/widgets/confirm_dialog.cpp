/*
 * Builds the question as a rounded card holding a title row, a wrapped message and a right-aligned
 * pair of actions. Each action finds the ModalDialog holding the content through closeHolder and
 * closes it with false or true, the confirm one only when closeOnConfirm is set. confirmDialog
 * creates the content, shows it with the options dialogOptions derives, and waits for the answer.
 * Any close without a true value, including one that leaves no valid result, comes back as false.
 */
#include "widgets/confirm_dialog.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "ui/card.h"
#include "ui/icon_view.h"
#include "ui/ink_well.h"
#include "ui/text_button.h"
#include "ui/text_label.h"

namespace {

// The only value that confirmDialog turns into true.
const QVariant kYes = QVariant(true);

// When the content is not inside a dialog, nothing is closed.
void closeHolder(QWidget* inside, const QVariant& result) {
  if (ui::ModalDialog* dialog = ui::ModalDialog::of(inside)) dialog->closeWith(result);
}

}  // namespace

ConfirmDialog::ConfirmDialog(const ConfirmDialogOptions& options, QWidget* parent) : QWidget(parent) {
  setObjectName("confirmDialog");
  setMaximumWidth(kMaxWidth);
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  auto* card = new ui::Card(this);
  card->setCornerRadius(28);
  // The fill is given as a function of the theme data, not as one fixed colour.
  card->setFill([](const ui::ThemeData& t) { return t.colorScheme.surfaceContainerHigh; });
  outer->addWidget(card);

  auto* column = new QVBoxLayout(card);
  column->setContentsMargins(24, 24, 24, 24);
  column->setSpacing(16);

  auto* titleRow = new QHBoxLayout();
  titleRow->setSpacing(12);
  // The icon is drawn in the confirm colour fixed, so it matches the confirm button rather than
  // the theme.
  if (!options.titleIcon.isEmpty()) {
    auto* icon = new ui::IconView(options.titleIcon, 26, ui::fixedColor(options.confirmColor), card);
    icon->setObjectName("confirmTitleIcon");
    titleRow->addWidget(icon);
  }
  auto* title = new ui::TextLabel(options.title, {22, QFont::Bold}, {}, card);
  title->setObjectName("confirmTitle");
  title->setWordWrap(true);
  // Stretch 1 gives the title the width the icon leaves, so a long title wraps instead of widening
  // the card.
  titleRow->addWidget(title, 1);
  column->addLayout(titleRow);

  auto* message = new ui::TextLabel(
      options.message, {15}, [](const ui::ThemeData& t) { return t.colorScheme.onSurfaceVariant; }, card);
  message->setObjectName("confirmMessage");
  message->setWordWrap(true);
  column->addWidget(message);

  auto* actions = new QHBoxLayout();
  actions->setSpacing(8);
  // The leading stretch pushes both actions to the right end, cancel before confirm.
  actions->addStretch(1);
  // An empty ThemeColor leaves the button's own default text colour.
  const ui::ThemeColor cancelColor =
      options.cancelGrey ? ui::ThemeColor([](const ui::ThemeData& t) { return t.colorScheme.onSurfaceVariant; })
                         : ui::ThemeColor();
  auto* cancel = new ui::TextButton(options.cancelLabel, cancelColor, {}, card);
  cancel->setObjectName("confirmCancel");
  cancel->setCornerRadius(20);
  cancel->setPadding({16, 10, 16, 10});
  // False is a valid QVariant, so confirmDialog reads it as a no.
  connect(cancel, &ui::InkWell::clicked, this, [this] { closeHolder(this, false); });
  actions->addWidget(cancel);

  auto* confirm = new ui::TextButton(options.confirmLabel, ui::fixedColor(Qt::white), {}, card);
  confirm->setObjectName("confirmAccept");
  confirm->setFill(ui::whiteTextFillColor(options.confirmColor));
  confirm->setCornerRadius(12);
  confirm->setPadding({20, 10, 20, 10});
  confirm->setInkColor(QColor(Qt::white));
  // closeOnConfirm is captured at construction. confirmPressed is emitted before any close, so its
  // handlers run while the dialog is still open.
  connect(confirm, &ui::InkWell::clicked, this, [this, close = options.closeOnConfirm] {
    emit confirmPressed();
    if (close) closeHolder(this, kYes);
  });
  actions->addWidget(confirm);
  column->addLayout(actions);
}

// The preferred size is the widest allowed, with the height the layout needs at that width.
QSize ConfirmDialog::sizeHint() const { return {kMaxWidth, heightForWidth(kMaxWidth)}; }

// Relies on the layout set in the constructor; totalHeightForWidth includes the layout's margins.
int ConfirmDialog::heightForWidth(int width) const { return layout()->totalHeightForWidth(width); }

ui::DialogOptions ConfirmDialog::dialogOptions(const ConfirmDialogOptions& options) {
  ui::DialogOptions dialog;
  // Never dismissible from the barrier: only the two actions, or Esc, end the question.
  dialog.barrierDismissible = false;
  dialog.barrierLabel = options.barrierLabel;
  dialog.transition = options.transition;
  dialog.transitionMs = options.transitionMs;
  return dialog;
}

// Options are taken by value so the coroutine keeps its own copy across the await.
QCoro::Task<bool> confirmDialog(QWidget* place, ConfirmDialogOptions options) {
  auto* content = new ConfirmDialog(options);
  const QVariant answer = co_await ui::showDialog(place, content, ConfirmDialog::dialogOptions(options));
  co_return answer.isValid() && answer.toBool();
}
