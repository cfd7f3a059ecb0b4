/*
 * Runs the treatment catalogue page. The page's outer layout holds one content widget at a time:
 * either a scroll area around a column (search header, a slot for the body, a stretch) or the
 * add/edit form. switchContent swaps between them with a snapshot cross-fade. applyState runs on
 * every provider change, search, cancel and width-band change. It refilters the list into the one
 * shared model, then chooses a body (spinner, empty panel, cards, table or error), and setBody
 * replaces the body widget only when that choice changes. Deletion goes through a confirm dialog
 * and is guarded per id by deleting_.
 */
#include "screens/treatments/treatments_page.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "core/providers/treatment_provider.h"
#include "core/services/ad_service.h"
#include "screens/treatments/add_treatment_page.h"
#include "screens/treatments/layouts/treatments_list_mobile.h"
#include "screens/treatments/layouts/treatments_table_desktop.h"
#include "screens/treatments/widgets/treatment_list_view.h"
#include "screens/treatments/widgets/treatments_header.h"
#include "state/state_container.h"
#include "tables/treatment_table_model.h"
#include "ui/card.h"
#include "ui/icon_view.h"
#include "ui/progress_indicator.h"
#include "ui/scroll_area.h"
#include "ui/snack_bar.h"
#include "ui/text_button.h"
#include "ui/text_label.h"
#include "widgets/animated_fade_in.h"
#include "widgets/confirm_dialog.h"
#include "widgets/list_page_shadow.h"
#include "widgets/responsive.h"
#include "widgets/snapshot_fade.h"

namespace {

// Confirm-button colour shared by both delete dialogs.
const QColor kDeleteRed(0xFFF44336);

// Theme-bound colour: onSurface at the given alpha; 0.6 for the empty panel's subtitle, 0.35 for
// its badge icon.
ui::ThemeColor dimmedTreatments(qreal opacity = 0.6) {
  return [opacity](const ui::ThemeData& t) { return ui::withAlpha(t.colorScheme.onSurface, opacity); };
}

ui::ThemeColor errorColor() {
  return [](const ui::ThemeData& t) { return t.colorScheme.error; };
}

// A column of centred pieces with some room above and below.
QVBoxLayout* centredColumn(QWidget* panel) {
  auto* column = new QVBoxLayout(panel);
  column->setContentsMargins(24, 48, 24, 48);
  column->setSpacing(0);
  column->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  return column;
}

// The object name lets the label be looked up with findChild.
ui::TextLabel* centredLabel(const QString& text, const ui::TextStyle& style, ui::ThemeColor color, QWidget* parent,
                            const char* name) {
  auto* label = new ui::TextLabel(text, style, std::move(color), parent);
  label->setObjectName(name);
  label->setAlignment(Qt::AlignHCenter);
  label->setWordWrap(true);
  return label;
}

// A list waiting for deletion would still follow every change of the model.
void detachLists(QWidget* widget) {
  // findChildren searches only descendants, so the widget itself is checked separately when it is
  // a list.
  if (!widget) return;
  for (TreatmentListView* list : widget->findChildren<TreatmentListView*>()) list->detach();
  if (auto* list = qobject_cast<TreatmentListView*>(widget)) list->detach();
}

// Hiding takes it off screen at once. deleteLater defers destruction until control returns to the
// event loop, so until then its lists must already be detached from the model.
void dropWidget(QWidget* widget) {
  if (!widget) return;
  widget->hide();
  detachLists(widget);
  widget->deleteLater();
}

}  // namespace

// buildListView must run before the first applyState: applyState returns early while bodySlot_ is
// null, and no body would be built.
TreatmentsPage::TreatmentsPage(QWidget* parent) : QWidget(parent) {
  setObjectName("treatmentsPage");
  model_ = new TreatmentTableModel(this);
  outer_ = new QVBoxLayout(this);
  outer_->setContentsMargins(0, 0, 0, 0);
  outer_->setSpacing(0);
  // A new list from the provider invalidates the search's per-list work first; a query change
  // alone (_handleSearch) does not.
  state::watch(this, treatmentProvider, [this](const TreatmentState& state) {
    search_.invalidate();
    applyState(state);
  });
  buildListView();
  applyState(state::read(treatmentProvider).state());
}

TreatmentsPage::~TreatmentsPage() {
  // form_ is a QPointer, so a form already destroyed is skipped.
  if (form_) form_->dismiss();
}

AddTreatmentPage* TreatmentsPage::form() const { return form_; }
TreatmentsHeader* TreatmentsPage::header() const { return header_; }
QWidget* TreatmentsPage::bodyWidget() const { return body_; }

// list_ is not cleared when the body becomes the spinner, empty or error panel, and deleteLater
// keeps the old view alive for a while. The kind check hides that stale pointer.
TreatmentListView* TreatmentsPage::listView() const {
  if (!body_ || (bodyKind_ != Body::Cards && bodyKind_ != Body::Table)) return nullptr;
  return list_;
}

// Filtering happens in applyState, which re-reads the provider's current state rather than waiting
// for a change.
void TreatmentsPage::_handleSearch(const QString& query) {
  _searchQuery = query;
  applyState(state::read(treatmentProvider).state());
}

void TreatmentsPage::_handleAddTreatment() {
  // The callback may run after the page is gone; the QPointer turns it into a no-op then. An add
  // clears _editingTreatment so the form gets nullopt.
  QPointer<TreatmentsPage> self(this);
  AdService::triggerWindowsAd([self] {
    if (!self) return;
    self->_showForm = true;
    self->_editingTreatment.reset();
    self->buildForm();
  });
}

void TreatmentsPage::_handleEditTreatment(const Treatment& treatment) {
  _showForm = true;
  _editingTreatment = treatment;
  buildForm();
}

// Ignored unless the form shows. buildForm nulled the header, slot and body pointers, so the list
// side is rebuilt from scratch, and applyState then fills the fresh, empty body slot.
void TreatmentsPage::_handleCancel() {
  if (!_showForm) return;
  _showForm = false;
  _editingTreatment.reset();
  if (form_) form_->dismiss();
  buildListView();
  applyState(state::read(treatmentProvider).state());
}

// Field 0 is the name, 1 the category, any other the id, matching the three fields search_ was
// built with.
std::vector<Treatment> TreatmentsPage::_getFilteredTreatments(const std::vector<Treatment>& treatments) {
  // Lowered once per list, not on every keystroke.
  return search_.filter(treatments, _searchQuery, [](const Treatment& t, int field) -> const QString& {
    return field == 0 ? t.name() : field == 1 ? t.category() : t.id();
  });
}

// The snapshot must be taken before the old content is removed, so SnapshotFade fades from the old
// picture over kCrossFadeMs (300 ms). When there is no old content or the page is hidden or
// zero-sized, the pixmap is empty.
void TreatmentsPage::switchContent(QWidget* next) {
  // Only a page on screen has a picture worth fading from.
  const QPixmap before = content_ && isVisible() && width() > 0 && height() > 0 ? grab() : QPixmap();
  if (content_) {
    outer_->removeWidget(content_);
    dropWidget(content_);
  }
  content_ = next;
  outer_->addWidget(next);
  next->show();
  SnapshotFade::start(this, before, kCrossFadeMs);
}

// Each call builds a new header with the kept query. body_, fade_ and form_ are nulled so the next
// applyState builds a body, because setBody only returns early when body_ exists. The scroll area,
// not the column, becomes the page's content.
void TreatmentsPage::buildListView() {
  auto* column = new QWidget();
  column->setObjectName("treatmentsColumn");
  column_ = new QVBoxLayout(column);
  setColumnPadding();
  column_->setSpacing(0);
  // The kept search text goes back into the new header's field, so the filter
  // in force can be seen and cleared.
  header_ = new TreatmentsHeader(
      {[this](const QString& q) { _handleSearch(q); }, [this] { _handleAddTreatment(); }, _searchQuery}, column);
  header_->setWide(wide_);
  column_->addWidget(header_);
  // The search field's shadow room counts towards the gap.
  column_->addSpacing(32 - kListPageShadowRoom);
  bodySlot_ = new QVBoxLayout();
  bodySlot_->setSpacing(0);
  column_->addLayout(bodySlot_);
  column_->addStretch(1);
  body_ = nullptr;
  fade_ = nullptr;
  form_ = nullptr;
  scroll_ = new ui::ScrollArea(column);
  scroll_->setObjectName("treatmentsScroll");
  switchContent(scroll_);
}

// The list-side QPointers are nulled at once, because the scroll area is only deleted later and
// they would otherwise still point at live widgets. applyWidth and setColumnPadding then skip
// them.
void TreatmentsPage::buildForm() {
  auto* form = new AddTreatmentPage([this] { _handleCancel(); }, _editingTreatment);
  form->layout()->setContentsMargins(padding_, padding_, padding_, padding_);
  header_ = nullptr;
  bodySlot_ = nullptr;
  column_ = nullptr;
  body_ = nullptr;
  fade_ = nullptr;
  scroll_ = nullptr;
  form_ = form;
  switchContent(form);
}

// The model is refilled even while the form shows, so the list is current when the form closes.
// Example: loading with an empty list gives Spinner. Five treatments with an error and a query
// matching none gives Empty. No treatments and an error gives Error.
void TreatmentsPage::applyState(const TreatmentState& state) {
  model_->setTreatments(_getFilteredTreatments(state.treatments));
  if (_showForm || !bodySlot_) return;
  Body kind;
  if (state.isLoading && state.treatments.empty()) {
    kind = Body::Spinner;
  } else if (!state.error || !state.treatments.empty()) {
    // An error while the list has treatments is not shown: the list stays.
    kind = model_->rowCount() == 0 ? Body::Empty : desktop_ ? Body::Table : Body::Cards;
  } else {
    kind = Body::Error;
  }
  setBody(kind, state);
}

// Returns early when the kind is unchanged and a body exists; for Error the text stored on the
// panel must also match. So "timeout" then "offline" rebuilds the panel, while Cards followed by
// Cards keeps the view, which follows the model in place.
void TreatmentsPage::setBody(Body kind, const TreatmentState& state) {
  const QString error = state.error.value_or(QString());
  if (kind == bodyKind_ && body_ && (kind != Body::Error || body_->property("errorText").toString() == error)) return;
  bodyKind_ = kind;
  if (kind == Body::Cards || kind == Body::Table || kind == Body::Empty) {
    // A list taller than the fade's limit only slides in: an opacity effect
    // would draw all its rows into one picture on every frame.
    QWidget* inner = kind == Body::Empty ? makeEmptyPanel() : makeList(kind);
    // One fade for the list's whole stay: new content shows at once.
    if (fade_ && body_ == fade_) {
      // The old list is detached before setContent, so it stops following the shared model before
      // it goes.
      detachLists(fade_->content());
      fade_->setContent(inner);
      return;
    }
    // Coming from a spinner or error panel: that body is dropped and the new content gets a fresh
    // fade.
    dropWidget(body_);
    fade_ = new AnimatedFadeIn(inner, {0, 30});
    body_ = fade_;
    bodySlot_->addWidget(body_);
    return;
  }
  // The spinner and the error panel get no fade wrapper, so fade_ is cleared so a later list does
  // not reuse it.
  dropWidget(body_);
  fade_ = nullptr;
  if (kind == Body::Spinner) {
    auto* holder = new QWidget();
    holder->setObjectName("treatmentsSpinner");
    auto* layout = new QHBoxLayout(holder);
    layout->setContentsMargins(0, 64, 0, 64);
    layout->addWidget(new ui::CircularProgressIndicator(holder), 0, Qt::AlignCenter);
    body_ = holder;
  } else {
    body_ = makeErrorPanel(error);
  }
  bodySlot_->addWidget(body_);
}

// Both layouts show rows from the shared model_. list_ remembers the rows view for listView().
QWidget* TreatmentsPage::makeList(Body kind) {
  if (kind == Body::Table) {
    auto* table = new TreatmentsTableDesktop(model_);
    list_ = table->rows();
    connectList(table->rows());
    return table;
  }
  auto* cards = new TreatmentsListMobile(model_);
  list_ = cards->rows();
  connectList(cards->rows());
  return cards;
}

// Rows come from a click, so each is checked against the model's current row count before use. The
// dialog is chosen by the view's look: table rows get one dialog, cards get the other, which also
// shows a snack bar.
void TreatmentsPage::connectList(TreatmentListView* view) {
  connect(view, &TreatmentListView::editRequested, this, [this](int row) {
    if (row >= 0 && row < model_->rowCount()) _handleEditTreatment(model_->at(row));
  });
  connect(view, &TreatmentListView::deleteRequested, this, [this, view](int row) {
    if (row < 0 || row >= model_->rowCount()) return;
    const Treatment treatment = model_->at(row);
    if (view->look() == TreatmentListView::Look::Table) {
      _showDeleteDialogFromTable(treatment);
    } else {
      _showDeleteDialogFromCard(treatment);
    }
  });
}

// The badge's fixed size is the 96 px content square plus the card's own margins, which are reused
// as its layout margins. The inner area stays 96 by 96 whatever margins the card keeps.
QWidget* TreatmentsPage::makeEmptyPanel() {
  auto* panel = new QWidget();
  panel->setObjectName("treatmentsEmptyPanel");
  QVBoxLayout* column = centredColumn(panel);
  auto* badge = new ui::Card(panel);
  badge->setCornerRadius(48);
  badge->setFill([](const ui::ThemeData& t) { return t.colorScheme.surface; });
  badge->setShadow([](const ui::ThemeData& t) { return ui::withAlpha(t.colorScheme.shadow, t.isDark() ? 0.3 : 0.08); },
                   16, {0, 4});
  const QMargins room = badge->contentsMargins();
  badge->setFixedSize(96 + room.left() + room.right(), 96 + room.top() + room.bottom());
  auto* badgeLayout = new QHBoxLayout(badge);
  badgeLayout->setContentsMargins(room);
  badgeLayout->addWidget(new ui::IconView(QStringLiteral("medical_services"), 48, dimmedTreatments(0.35), badge), 0,
                         Qt::AlignCenter);
  column->addWidget(badge, 0, Qt::AlignHCenter);
  column->addSpacing(24);
  column->addWidget(centredLabel(QStringLiteral("No treatments found"), {18, QFont::Bold}, {}, panel, "emptyTitle"));
  column->addSpacing(8);
  column->addWidget(centredLabel(QStringLiteral("Try adjusting your search query"), {14}, dimmedTreatments(), panel,
                                 "emptySubtitle"));
  return panel;
}

// The "errorText" property is what setBody compares to decide whether this panel must be rebuilt.
// Retry only asks the provider to fetch; the resulting state arrives through the watch in the
// constructor.
QWidget* TreatmentsPage::makeErrorPanel(const QString& error) {
  auto* panel = new QWidget();
  panel->setObjectName("treatmentsErrorPanel");
  panel->setProperty("errorText", error);
  QVBoxLayout* column = centredColumn(panel);
  column->addWidget(new ui::IconView(QStringLiteral("error_outline"), 56, errorColor(), panel), 0, Qt::AlignHCenter);
  column->addSpacing(16);
  column->addWidget(
      centredLabel(QStringLiteral("Error Loading Treatments"), {18, QFont::Bold}, {}, panel, "errorTitle"));
  column->addSpacing(8);
  column->addWidget(centredLabel(error, {13}, errorColor(), panel, "errorText"));
  column->addSpacing(24);
  auto* retry =
      new ui::TextButton(QStringLiteral("Retry"), ui::mainButtonTextColor(), QStringLiteral("refresh"), panel);
  retry->setObjectName("retryButton");
  retry->setFill([](const ui::ThemeData& t) { return t.colorScheme.primary; });
  retry->setInkColor(QColor(Qt::white));
  retry->setCornerRadius(12);
  retry->setPadding({24, 12, 24, 12});
  connect(retry, &ui::InkWell::clicked, this, [] { state::read(treatmentProvider).fetchTreatments(); });
  column->addWidget(retry, 0, Qt::AlignHCenter);
  return panel;
}

// A coroutine. The treatment is taken by value, so it lives in the coroutine frame across
// suspensions. After each co_await the QPointer is checked, and if the page is gone it returns
// without touching members. The id leaves deleting_ whether or not the user confirmed.
QCoro::Task<> TreatmentsPage::_showDeleteDialogFromTable(Treatment treatment) {
  const QString id = treatment.id();
  // One question, one request: presses while it runs are ignored.
  if (deleting_.contains(id)) co_return;
  deleting_.insert(id);
  QPointer<TreatmentsPage> self(this);
  ConfirmDialogOptions options;
  options.title = QStringLiteral("Delete Treatment");
  options.titleIcon = QStringLiteral("warning_amber");
  options.message = QStringLiteral("Are you sure you want to delete \"") + treatment.name() +
                    QStringLiteral("\"? This will permanently remove it from the catalog.");
  options.cancelLabel = QStringLiteral("Cancel");
  options.confirmLabel = QStringLiteral("Yes, Delete");
  options.confirmColor = kDeleteRed;
  options.barrierLabel = QStringLiteral("Delete Treatment");
  const bool confirmed = co_await confirmDialog(this, options);
  if (!self) co_return;
  if (confirmed) {
    co_await state::read(treatmentProvider).deleteTreatment(id);
    if (!self) co_return;
  }
  deleting_.remove(id);
}

// Same guard and pointer checks as the table dialog. The snack bar appears only when
// deleteTreatment reports success.
QCoro::Task<> TreatmentsPage::_showDeleteDialogFromCard(Treatment treatment) {
  const QString id = treatment.id();
  if (deleting_.contains(id)) co_return;
  deleting_.insert(id);
  QPointer<TreatmentsPage> self(this);
  ConfirmDialogOptions options;
  options.title = QStringLiteral("Confirm Extraction");
  options.message = QStringLiteral("Are you certain you want to remove \"") + treatment.name() +
                    QStringLiteral("\" from the treatment catalog?");
  options.cancelLabel = QStringLiteral("Keep Service");
  options.cancelGrey = false;
  options.confirmLabel = QStringLiteral("Delete Permanently");
  options.confirmColor = kDeleteRed;
  options.transition = ui::DialogOptions::Transition::ScaleFade;
  const bool confirmed = co_await confirmDialog(this, options);
  if (!self) co_return;
  if (confirmed) {
    const bool deleted = co_await state::read(treatmentProvider).deleteTreatment(id);
    if (!self) co_return;
    if (deleted) ui::showSnackBar(this, treatment.name() + QStringLiteral(" removed successfully"));
  }
  deleting_.remove(id);
}

// Returns early unless the width crosses a breakpoint, so resizes within a band do nothing.
// Padding is 32 when wide and 14 when narrow. Re-applying state lets a desktop flip swap Cards and
// Table.
void TreatmentsPage::applyWidth() {
  const double width = Responsive::widthOf(this);
  const bool wide = width >= Responsive::kTabletMin;
  const bool desktop = width >= Responsive::kDesktopMin;
  if (wide == wide_ && desktop == desktop_) return;
  wide_ = wide;
  desktop_ = desktop;
  padding_ = wide ? 32 : 14;
  setColumnPadding();
  if (form_) form_->layout()->setContentsMargins(padding_, padding_, padding_, padding_);
  if (header_) header_->setWide(wide);
  applyState(state::read(treatmentProvider).state());
}

// Each side loses kListPageShadowRoom so the shadows' room stays inside the padding. column_ is
// null while the form shows.
void TreatmentsPage::setColumnPadding() {
  // The header, the cards and the table keep their shadows' room at the sides.
  const int sides = padding_ - kListPageShadowRoom;
  if (column_) column_->setContentsMargins(sides, padding_, sides, padding_);
}

// Resizes of the top-level window drive applyWidth. When the page lands in a different window, the
// filter moves to it. Width is rechecked on every show.
void TreatmentsPage::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  QWidget* top = window();
  if (top != watchedWindow_) {
    if (watchedWindow_) watchedWindow_->removeEventFilter(this);
    watchedWindow_ = top;
    if (top != this) top->installEventFilter(this);
  }
  applyWidth();
}

// Only observes: the event is always passed on.
bool TreatmentsPage::eventFilter(QObject* watched, QEvent* event) {
  if (watched == watchedWindow_ && event->type() == QEvent::Resize) applyWidth();
  return QWidget::eventFilter(watched, event);
}
