/*
 * Runs the doctors page as one swappable content widget: either the list page (a search header
 * above a body host) or the add/edit form. switchContent replaces the current content and
 * cross-fades from a snapshot of the old one. refreshBody fills the body host from the doctors
 * provider's state with a spinner, a no-match notice, a table on desktop widths or cards
 * otherwise, all built on one DoctorTableModel. applyWidth maps the width class to padding and to
 * the choice between table and cards, and each provider change re-filters and refreshes the body.
 */
#include "screens/doctors/doctors_screen.h"

#include <QGraphicsOpacityEffect>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include "core/models/record_text.h"
#include "core/services/ad_service.h"
#include "screens/doctors/add_doctor_page.h"
#include "screens/doctors/layouts/doctors_desktop.h"
#include "screens/doctors/layouts/doctors_mobile.h"
#include "screens/doctors/widgets/action_icon.h"
#include "screens/doctors/widgets/doctor_list_view.h"
#include "screens/doctors/widgets/doctors_header.h"
#include "screens/doctors/widgets/doctors_no_match.h"
#include "state/state_container.h"
#include "tables/doctor_table_model.h"
#include "ui/progress_indicator.h"
#include "ui/scroll_area.h"
#include "widgets/animated_fade_in.h"
#include "widgets/confirm_dialog.h"
#include "widgets/list_page_shadow.h"
#include "widgets/responsive.h"
#include "widgets/snapshot_fade.h"

namespace {

// Outer padding for the mobile width class and for every wider class.
constexpr int kNarrowPadding = 14;
constexpr int kWidePadding = 32;

// The delete question shown before any request; its confirm button uses the destructive colour.
ConfirmDialogOptions deleteOptions(const QString& name) {
  ConfirmDialogOptions options;
  options.title = QStringLiteral("Delete Doctor");
  options.titleIcon = QStringLiteral("warning_amber");
  options.message = DoctorsScreen::deleteMessage(name);
  options.cancelLabel = QStringLiteral("Cancel");
  options.confirmLabel = QStringLiteral("Yes, Delete");
  options.confirmColor = action_icon::kDestructive;
  options.barrierLabel = QStringLiteral("Delete Doctor");
  options.transitionMs = 200;
  return options;
}

}  // namespace

// The table model belongs to the screen and outlives every table or card view built on it.
DoctorsScreen::DoctorsScreen(QWidget* parent) : QWidget(parent), model_(new DoctorTableModel(this)) {
  setObjectName("doctorsScreen");
  layout_ = new QVBoxLayout(this);
  layout_->setContentsMargins(0, 0, 0, 0);
  state::watch(this, doctorsProvider, [this](const DoctorsState&) {
    // The search is told the doctor list changed before the body is rebuilt from the new state.
    search_.invalidate();
    refreshBody();
  });
  showList();
}

DoctorsScreen::~DoctorsScreen() = default;

QString DoctorsScreen::deleteMessage(const QString& name) {
  return u"Are you sure you want to remove "_qs + record_text::withDoctorTitle(name) +
         u" from the system? This action cannot be undone."_qs;
}

std::optional<DoctorsScreen::Body> DoctorsScreen::body() const {
  // While the form shows there is no list body, whatever body_ last held.
  if (_showForm) return std::nullopt;
  return body_;
}

DoctorsHeader* DoctorsScreen::header() const { return header_; }

AddDoctorPage* DoctorsScreen::form() const { return form_; }

// The view lives inside whichever layout the fade currently holds; a no-match body or a missing
// fade gives nullptr.
DoctorListView* DoctorsScreen::listView() const {
  if (!fade_ || !fade_->content()) return nullptr;
  if (auto* table = qobject_cast<DoctorsDesktop*>(fade_->content())) return table->view();
  if (auto* cards = qobject_cast<DoctorsMobile*>(fade_->content())) return cards->view();
  return nullptr;
}

void DoctorsScreen::_handleSearch(const QString& query) {
  _searchQuery = query;
  refreshBody();
}

void DoctorsScreen::_onAddDoctor() {
  QPointer<DoctorsScreen> self(this);
  // The form opens only in the ad service's callback, which may run after the screen is gone, so a
  // guarded pointer is captured.
  AdService::triggerWindowsAd([self] {
    if (!self) return;
    self->_showForm = true;
    // With no doctor to edit, the form opens in create mode.
    self->_editingDoctor.reset();
    self->showForm();
  });
}

void DoctorsScreen::_onEditDoctor(const DoctorModel& doctor) {
  _showForm = true;
  _editingDoctor = doctor;
  showForm();
}

void DoctorsScreen::_onCancel() {
  // A second close for the same form is ignored.
  if (!_showForm) return;
  _showForm = false;
  _editingDoctor.reset();
  showList();
}

std::vector<DoctorModel> DoctorsScreen::_getFilteredDoctors(const std::vector<DoctorModel>& doctors) {
  // Fields are searched by index: 0 is the name, 1 the specialty, and any other index the id.
  return search_.filter(doctors, _searchQuery, [](const DoctorModel& d, int field) -> const QString& {
    return field == 0 ? d.name() : field == 1 ? d.specialty() : d.id();
  });
}

void DoctorsScreen::editRow(int row) {
  // Rows come from the views and index the filtered list held by model_; a stale or negative row
  // is ignored.
  if (row >= 0 && row < model_->rowCount()) _onEditDoctor(model_->doctorAt(row));
}

void DoctorsScreen::deleteRow(int row) {
  if (row >= 0 && row < model_->rowCount()) _handleDelete(model_->doctorAt(row));
}

QCoro::Task<> DoctorsScreen::_handleDelete(DoctorModel doctor) {
  // The doctor is taken by value so it stays valid in the coroutine frame while the dialog is
  // open.
  const QString id = doctor.id();
  // One question and one request per doctor at a time.
  if (deleting_.contains(id)) co_return;
  // The id stays marked until the dialog and any delete finish, so a second press meanwhile
  // returns at once.
  deleting_.insert(id);
  QPointer<DoctorsScreen> self(this);
  const bool confirmed = co_await confirmDialog(this, deleteOptions(doctor.name()));
  if (!self) co_return;
  if (confirmed) {
    // The list updates through the provider watch set up in the constructor, not here.
    co_await state::read(doctorsProvider).deleteDoctor(id);
    if (!self) co_return;
  }
  // Reached after a cancel or a finished delete, which frees the id for another attempt.
  deleting_.remove(id);
}

void DoctorsScreen::showList() {
  auto* page = new QWidget();
  page->setObjectName("doctorsList");
  auto* column = new QVBoxLayout(page);
  column->setSpacing(0);
  auto* header =
      new DoctorsHeader([this](const QString& query) { _handleSearch(query); }, [this] { _onAddDoctor(); }, page);
  // The filter still in force shows in the new field, so it can be seen and cleared.
  header->setSearchText(_searchQuery);
  column->addWidget(header);
  // The search field's shadow room counts towards the gap.
  column->addSpacing(32 - kListPageShadowRoom);
  auto* bodyHost = new QWidget(page);
  auto* bodyLayout = new QVBoxLayout(bodyHost);
  bodyLayout->setContentsMargins(0, 0, 0, 0);
  column->addWidget(bodyHost);
  column->addStretch(1);
  auto* scroll = new ui::ScrollArea(page);
  scroll->setObjectName("doctorsScroll");

  header_ = header;
  bodyHost_ = bodyHost;
  listColumn_ = column;
  list_ = scroll;
  // Pointers into the old content are cleared before switchContent schedules its deletion, and
  // body_ is reset so refreshBody builds a new body and fade.
  fade_ = nullptr;
  spinner_ = nullptr;
  body_.reset();
  form_ = nullptr;
  switchContent(scroll);
  // applyWidth sets the margins and the header's width first; refreshBody then fills the body
  // host.
  applyWidth();
  refreshBody();
}

void DoctorsScreen::showForm() {
  // The form gets a copy of _editingDoctor; an empty one means create mode.
  auto* form = new AddDoctorPage([this] { _onCancel(); }, _editingDoctor);
  // With bodyHost_ and the other list pointers null, refreshBody and applyWidth leave the list
  // parts alone while the form shows.
  header_ = nullptr;
  bodyHost_ = nullptr;
  listColumn_ = nullptr;
  list_ = nullptr;
  fade_ = nullptr;
  spinner_ = nullptr;
  body_.reset();
  form_ = form;
  auto* padded = new QWidget();
  padded->setObjectName("doctorFormHost");
  auto* padding = new QVBoxLayout(padded);
  // The form's padding starts from the current width class; applyWidth keeps it in step later.
  const int space = wide_ ? kWidePadding : kNarrowPadding;
  padding->setContentsMargins(space, space, space, space);
  padding->addWidget(form);
  switchContent(padded);
}

void DoctorsScreen::switchContent(QWidget* next) {
  QPixmap before;
  // A snapshot is taken only when the screen and its content are visible; on first show or while
  // hidden, the new content appears without a fade.
  if (content_ && isVisible() && content_->isVisible()) before = content_->grab();
  if (content_) {
    // Removed at once (it may be what called us), deleted once its event is over.
    layout_->removeWidget(content_);
    content_->hide();
    content_->deleteLater();
  }
  content_ = next;
  layout_->addWidget(next);
  next->show();
  if (before.isNull()) return;
  auto* opacity = new QGraphicsOpacityEffect(next);
  opacity->setOpacity(0.0);
  next->setGraphicsEffect(opacity);
  // The animation and the effect are children of next and die with it; the QPointers keep the
  // lambdas from touching a deleted effect or widget.
  auto* fadeIn = new QVariantAnimation(next);
  fadeIn->setStartValue(0.0);
  fadeIn->setEndValue(1.0);
  fadeIn->setDuration(kCrossFadeMs);
  QPointer<QGraphicsOpacityEffect> effect(opacity);
  QPointer<QWidget> target(next);
  connect(fadeIn, &QVariantAnimation::valueChanged, next, [effect](const QVariant& v) {
    if (effect) effect->setOpacity(v.toReal());
  });
  connect(fadeIn, &QVariantAnimation::finished, next, [target] {
    if (target) target->setGraphicsEffect(nullptr);  // an effect costs on every frame
  });
  fadeIn->start(QAbstractAnimation::DeleteWhenStopped);
  // SnapshotFade gets the old picture for the same duration while the new content fades in.
  SnapshotFade::start(this, before, kCrossFadeMs);
}

void DoctorsScreen::refreshBody() {
  // Nothing to do while the form shows or when no body host exists.
  if (_showForm || !bodyHost_) return;
  const DoctorsState& state = state::read(doctorsProvider).state();
  QLayout* host = bodyHost_->layout();
  if (!state.hasValue()) {
    // A spinner that is already shown is kept instead of being rebuilt on each state change during
    // loading.
    if (body_ == Body::Spinner) return;
    // The list view is detached from the model before its fade is deleted.
    detachList();
    if (fade_) {
      host->removeWidget(fade_);
      fade_->hide();
      fade_->deleteLater();
      fade_ = nullptr;
    }
    auto* spinner = new QWidget(bodyHost_);
    spinner->setObjectName("doctorsSpinner");
    auto* centre = new QVBoxLayout(spinner);
    centre->setContentsMargins(0, 48, 0, 48);
    centre->addWidget(new ui::CircularProgressIndicator(spinner), 0, Qt::AlignCenter);
    host->addWidget(spinner);
    spinner_ = spinner;
    body_ = Body::Spinner;
    return;
  }
  if (spinner_) {
    host->removeWidget(spinner_);
    spinner_->hide();
    spinner_->deleteLater();
    spinner_ = nullptr;
  }
  std::vector<DoctorModel> filtered = _getFilteredDoctors(state.value());
  // Example: no matches gives NoMatch at any width; three matches give Table on a desktop width
  // and Cards on a narrower one.
  const Body wanted = filtered.empty() ? Body::NoMatch : desktop_ ? Body::Table : Body::Cards;
  // The model is updated every time, so existing table or card views show the new rows without
  // being rebuilt.
  model_->setDoctors(std::move(filtered));
  // The same kind of body as before: the model update was enough.
  if (fade_ && body_ == wanted) return;
  QWidget* content = nullptr;
  if (wanted == Body::NoMatch) {
    content = makeDoctorsNoMatch();
  } else if (wanted == Body::Table) {
    auto* table = new DoctorsDesktop(model_);
    connect(table, &DoctorsDesktop::editRequested, this, &DoctorsScreen::editRow);
    connect(table, &DoctorsDesktop::deleteRequested, this, &DoctorsScreen::deleteRow);
    content = table;
  } else {
    auto* cards = new DoctorsMobile(model_);
    connect(cards, &DoctorsMobile::editRequested, this, &DoctorsScreen::editRow);
    connect(cards, &DoctorsMobile::deleteRequested, this, &DoctorsScreen::deleteRow);
    content = cards;
  }
  body_ = wanted;
  if (fade_) {
    detachList();
    fade_->setContent(content);  // the same section: no new fade
  } else {
    fade_ = new AnimatedFadeIn(content, {0, 30}, bodyHost_);
    host->addWidget(fade_);
  }
}

void DoctorsScreen::detachList() {
  // A list that waits for deletion would still follow every change of the model.
  if (DoctorListView* old = listView()) old->setModel(nullptr);
}

void DoctorsScreen::applyWidth() {
  // wide means any class but Mobile and chooses the padding; desktop chooses the table over cards.
  const Responsive::WidthClass widthClass = Responsive::classFor(Responsive::widthOf(this));
  const bool wide = widthClass != Responsive::WidthClass::Mobile;
  const bool desktop = widthClass == Responsive::WidthClass::Desktop;
  const bool changed = wide != wide_ || desktop != desktop_;
  wide_ = wide;
  desktop_ = desktop;
  const int space = wide_ ? kWidePadding : kNarrowPadding;
  // The header, the cards and the table keep their shadows' room at the sides.
  const int sides = space - kListPageShadowRoom;
  if (listColumn_) listColumn_->setContentsMargins(sides, space, sides, space);
  if (header_) header_->setWide(wide_);
  // While the form shows, content_ is its padded host, so its margins follow the width class.
  if (form_ && content_ && content_->layout()) content_->layout()->setContentsMargins(space, space, space, space);
  // Only a change of width class rebuilds the body, for example to switch between table and cards.
  if (changed) refreshBody();
}

void DoctorsScreen::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  applyWidth();
}

void DoctorsScreen::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // Width is checked again on show, when the screen may first have its real size.
  applyWidth();
}
