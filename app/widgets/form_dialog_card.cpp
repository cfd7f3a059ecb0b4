#include "widgets/form_dialog_card.h"

#include <algorithm>

#include <QVBoxLayout>

#include "ui/modal_dialog.h"
#include "ui/scroll_area.h"

FormDialogCard::FormDialogCard(const QString& name, int width, QWidget* parent) : ui::Card(parent), width_(width) {
  setObjectName(name);
  setCornerRadius(24);
  setFill([](const ui::ThemeData& t) { return t.colorScheme.surface; });
  setMaximumWidth(width);
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
  outer_ = new QVBoxLayout(this);
  outer_->setContentsMargins(0, 0, 0, 0);
  outer_->setSpacing(0);
}

void FormDialogCard::placeParts(const QString& scrollName) {
  outer_->addWidget(header_);
  auto* scroll = new ui::ScrollArea(body_, this);
  scroll->setObjectName(scrollName);
  outer_->addWidget(scroll, 1);
}

QSize FormDialogCard::sizeHint() const {
  // As tall as the whole form, at most 90 % of the window; the body scrolls past that.
  int height = header_->sizeHint().height() + body_->sizeHint().height();
  if (const QWidget* w = window(); w && w != this) height = std::min(height, int(w->height() * 0.9));
  return {width_, height};
}

void FormDialogCard::_close() {
  if (auto* dialog = ui::ModalDialog::of(this)) dialog->closeWith();
}

bool FormDialogCard::_isShown() const {
  const ui::ModalDialog* dialog = ui::ModalDialog::of(this);
  return dialog && !dialog->isClosed();
}
