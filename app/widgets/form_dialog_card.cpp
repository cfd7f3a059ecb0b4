/*
 * Hosts a form in a modal dialog. A subclass sets header_ and body_, optionally calls setActions,
 * then calls placeParts once. placeParts stacks the parts in outer_, wraps the body in a scroll
 * area, builds the footer and chains the tab order. sizeHint sums the parts' heights and caps the
 * total at heightShare_ of the window. Resizes of the card, and of the window it filters, go
 * through followWidthClass, which calls the virtual arrange only when the mobile class changes.
 */
#include "widgets/form_dialog_card.h"

#include <algorithm>

#include <QEvent>
#include <QKeyEvent>
#include <QScrollBar>
#include <QVBoxLayout>

#include "ui/icon_button.h"
#include "ui/icon_view.h"
#include "ui/modal_dialog.h"
#include "ui/scroll_area.h"
#include "widgets/primary_button.h"
#include "widgets/responsive.h"

// width_ is the width that sizeHint reports, and it is the maximum width until fillOnMobile lifts
// the cap.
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

// header_ and body_ must already be set, since header_ is added without a check. setActions must
// come first for the footer to be built from the actions.
void FormDialogCard::placeParts(const QString& scrollName, bool headerLine) {
  outer_->addWidget(header_);
  if (headerLine) {
    headerLine_ = outlineLine();
    outer_->addWidget(headerLine_);
  }
  auto* scroll = new ui::ScrollArea(body_, this);
  scroll->setObjectName(scrollName);
  // Not a stop of its own: Tab goes from field to field, each scrolled into view.
  scroll->setFocusPolicy(Qt::NoFocus);
  outer_->addWidget(scroll, 1);
  // A footer_ that the subclass already set takes precedence, and actions_ is then not wrapped.
  if (actions_ && !footer_) {
    footer_ = new QWidget(this);
    footer_->setObjectName("formFooter");
    auto* column = new QVBoxLayout(footer_);
    column->setContentsMargins(actionMargins_);
    column->setSpacing(0);
    column->addLayout(actions_);
  }
  orderTabs();
  // Without a footer, no footer line is added and the body's scroll area ends the card.
  if (!footer_) return;
  // A line over the footer while the body runs on beneath it.
  auto* footerLine = outlineLine();
  footerLine->setObjectName("footerLine");
  footerLine->hide();
  // The range maximum is positive only while the body is taller than its viewport. A range of
  // 0..120 shows the line; 0..0 hides it.
  connect(scroll->verticalScrollBar(), &QScrollBar::rangeChanged, footerLine,
          [footerLine](int, int max) { footerLine->setVisible(max > 0); });
  outer_->addWidget(footerLine);
  outer_->addWidget(footer_);
}

void FormDialogCard::setActions(QLayout* actions, PrimaryButton* mainAction, const QMargins& margins) {
  actions_ = actions;
  mainAction_ = mainAction;
  actionMargins_ = margins;
}

void FormDialogCard::orderTabs() {
  // The parts were built apart (the body outside the card until placed): their
  // stops are chained in reading order here, each part's in its own order.
  QList<QWidget*> stops;
  for (QWidget* part : {header_, body_, footer_}) {
    if (!part) continue;
    // Walks the focus chain from each part back round to itself, keeping only descendants that
    // accept Tab. stops.contains keeps a widget from being listed twice.
    for (QWidget* w = part->nextInFocusChain(); w && w != part; w = w->nextInFocusChain()) {
      if (part->isAncestorOf(w) && (w->focusPolicy() & Qt::TabFocus) && !stops.contains(w)) stops.append(w);
    }
  }
  // Links each stop to the next. With fewer than two stops nothing changes.
  for (qsizetype i = 1; i < stops.size(); ++i) QWidget::setTabOrder(stops[i - 1], stops[i]);
}

void FormDialogCard::keyPressEvent(QKeyEvent* event) {
  // pressForEnter returns true when it handled the key. Any other key goes on to the base.
  if (mainAction_ && mainAction_->pressForEnter(event)) return;
  ui::Card::keyPressEvent(event);
}

QWidget* FormDialogCard::outlineLine() {
  auto* line = new ui::Card(this);
  line->setCornerRadius(0);
  line->setFill([](const ui::ThemeData& t) { return t.colorScheme.outlineVariant; });
  line->setFixedHeight(1);
  return line;
}

FormHeading* FormDialogCard::dialogHeading(FormHeading::Params params, const char* closeName, const QMargins& margins) {
  // Dialog headings always use the compact metrics, whatever the caller passed.
  params.compact = true;
  auto* heading = new FormHeading(std::move(params), this);
  heading->setContentsMargins(margins);
  ui::IconButton* close = heading->closeButton();
  close->setObjectName(closeName);
  close->setToolTip(QStringLiteral("Close"));
  close->iconView()->setColor(ui::mutedTextColor());
  close->setInkColor(ui::mutedTextColor());
  connect(close, &ui::InkWell::clicked, this, [this] { _close(); });
  return heading;
}

void FormDialogCard::fillOnMobile(int margin) {
  mobileMargin_ = margin;
  // Lifts the width cap set in the constructor, so sizeHint can widen the card to the window.
  setMaximumWidth(QWIDGETSIZE_MAX);
}

QSize FormDialogCard::sizeHint() const {
  // As tall as the whole form, at most a share of the window; the body scrolls past that.
  int width = width_;
  int height = header_->sizeHint().height() + body_->sizeHint().height();
  if (headerLine_) height += headerLine_->minimumHeight();
  if (footer_) height += footer_->sizeHint().height();
  // Only applies when the card sits inside another window; a top-level card keeps the summed size.
  if (const QWidget* w = window(); w && w != this) {
    // A 400-wide window with margin 16 gives 368. std::max keeps a window narrower than both
    // margins at 0.
    if (mobileMargin_ && Responsive::isMobile(this)) width = std::max(0, w->width() - 2 * *mobileMargin_);
    height = std::min(height, int(w->height() * heightShare_));
  }
  return {width, height};
}

// Default does nothing; subclasses override it to relayout.
void FormDialogCard::arrange(bool) {}

void FormDialogCard::resizeEvent(QResizeEvent* event) {
  ui::Card::resizeEvent(event);
  followWidthClass();
}

void FormDialogCard::showEvent(QShowEvent* event) {
  ui::Card::showEvent(event);
  if (QWidget* w = window(); w && w != this) w->installEventFilter(this);
  followWidthClass();
}

bool FormDialogCard::eventFilter(QObject* watched, QEvent* event) {
  // Only resizes of the card's current window are handled, and every event still goes on to the
  // base.
  if (event->type() == QEvent::Resize && watched == window()) followWidthClass();
  return ui::Card::eventFilter(watched, event);
}

void FormDialogCard::followWidthClass() {
  const bool mobile = Responsive::isMobile(this);
  // mobile_ starts empty and so differs from any bool, which makes the first call always arrange.
  if (mobile_ == mobile) return;
  mobile_ = mobile;
  arrange(mobile);
}

void FormDialogCard::_close() {
  if (auto* dialog = ui::ModalDialog::of(this)) dialog->closeWith();
}

bool FormDialogCard::_isShown() const {
  const ui::ModalDialog* dialog = ui::ModalDialog::of(this);
  // False when the card is in no dialog or its dialog has already closed.
  return dialog && !dialog->isClosed();
}
