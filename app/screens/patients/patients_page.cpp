/*
 * Shows the patients page: a header with search and add, summary counts, and a slot holding either
 * patient cards or a table, all in a scroll area stacked over a progress spinner. A table model
 * fed by the patients and appointments holders sits under a search proxy, and the lists and counts
 * all read the proxy. Resizes and shows pick the width class, the margins and which list widget
 * lives in the slot, destroying the other. The spinner shows only while the holder loads with no
 * patients.
 */
#include "screens/patients/patients_page.h"

#include <QPointer>
#include <QStackedLayout>
#include <QVBoxLayout>

#include "core/providers/appointment_provider.h"
#include "core/providers/patient_provider.h"
#include "core/services/ad_service.h"
#include "screens/patients/layouts/patients_list_mobile.h"
#include "screens/patients/layouts/patients_table_desktop.h"
#include "screens/patients/widgets/add_patient_dialog.h"
#include "screens/patients/widgets/patient_summary_cards.h"
#include "screens/patients/widgets/patients_header.h"
#include "state/state_container.h"
#include "tables/patient_search_model.h"
#include "tables/patient_table_model.h"
#include "ui/progress_indicator.h"
#include "ui/scroll_area.h"
#include "widgets/animated_fade_in.h"
#include "widgets/list_page_shadow.h"

namespace {

// Width below which the cards turn compact (window width) and the page margins narrow (page
// width).
constexpr int kNarrowPage = 600;

}  // namespace

PatientsPage::PatientsPage(QWidget* parent) : QWidget(parent) {
  setObjectName("PatientsPage");
  model_ = new PatientTableModel(this);
  search_ = new PatientSearchModel(this);
  // The lists and the counts read this proxy, not the model, so they follow the search query.
  search_->setSourceModel(model_);

  auto* content = new QWidget();
  column_ = new QVBoxLayout(content);
  column_->setSpacing(0);
  header_ = new PatientsHeader([this](const QString& query) { _onSearch(query); }, [this] { _showAddPatientDialog(); });
  column_->addWidget(new AnimatedFadeIn(header_, {0, 30}, content));
  // The header's search field keeps the list pages' shadow room at the sides
  // and below it; the summary and the list stand in by as much.
  constexpr int room = kListPageShadowRoom;
  column_->addSpacing(32 - room);
  summary_ = new PatientSummaryCards();
  summary_->setContentsMargins(room, 0, room, 0);
  column_->addWidget(new AnimatedFadeIn(summary_, {0, 30}, content));
  column_->addSpacing(48);
  listSlot_ = new QWidget();
  slotLayout_ = new QVBoxLayout(listSlot_);
  slotLayout_->setContentsMargins(room, 0, room, 0);
  column_->addWidget(new AnimatedFadeIn(listSlot_, {0, 30}, content));
  column_->addStretch(1);

  scroll_ = new ui::ScrollArea(content);
  scroll_->setObjectName("patientsScroll");
  progress_ = new QWidget();
  progress_->setObjectName("patientsProgress");
  auto* centre = new QVBoxLayout(progress_);
  centre->addWidget(new ui::CircularProgressIndicator(progress_), 0, Qt::AlignCenter);
  stack_ = new QStackedLayout(this);
  stack_->addWidget(progress_);
  stack_->addWidget(scroll_);

  // The holders' current states are also applied directly below, not only on later changes.
  const PatientNotifier& patients = state::watch(this, patientProvider, [this](const PatientState& s) {
    model_->setPatients(s.patients);
    showLoading(s.isLoading, s.patients.empty());
  });
  const AppointmentNotifier& bookings = state::watch(
      this, appointmentProvider, [this](const AppointmentState& s) { model_->setAppointments(s.appointments); });
  model_->setAppointments(bookings.state().appointments);
  model_->setPatients(patients.state().patients);
  showLoading(patients.state().isLoading, patients.state().patients.empty());
  // A data change can alter the active count without changing the row count, so dataChanged also
  // recomputes the counts.
  for (auto signal : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved}) {
    connect(search_, signal, this, &PatientsPage::showCounts);
  }
  connect(search_, &QAbstractItemModel::modelReset, this, &PatientsPage::showCounts);
  connect(search_, &QAbstractItemModel::layoutChanged, this, &PatientsPage::showCounts);
  connect(search_, &QAbstractItemModel::dataChanged, this, &PatientsPage::showCounts);
  showCounts();
  // Forced so that the margins and the list widget are set up even before the first resize.
  applyWidthClass(true);
}

PatientsListMobile* PatientsPage::cardList() const { return cards_; }

PatientsTableDesktop* PatientsPage::table() const { return table_; }

bool PatientsPage::isShowingProgress() const { return stack_->currentWidget() == progress_; }

void PatientsPage::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // Not forced: a resize that keeps the class, the compact flag and the narrow flag does nothing.
  applyWidthClass(false);
}

void PatientsPage::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  applyWidthClass(false);
}

void PatientsPage::_onSearch(const QString& query) {
  _searchQuery = query;
  search_->setQuery(query);
}

void PatientsPage::_showAddPatientDialog() {
  QPointer<PatientsPage> self(this);
  // The form opens only from the callback; the QPointer stops it from opening over a page
  // destroyed meanwhile.
  AdService::triggerWindowsAd([self] {
    if (self) AddPatientDialog::open(self);
  });
}

void PatientsPage::showLoading(bool loading, bool empty) {
  // Loading with 3 patients already held keeps the scroll area, so a refresh never blanks the
  // list; only loading with none shows the spinner.
  stack_->setCurrentWidget(loading && empty ? progress_ : static_cast<QWidget*>(scroll_));
}

void PatientsPage::showCounts() { summary_->setPatientCounts(search_->rowCount(), search_->activeCount()); }

void PatientsPage::applyWidthClass(bool force) {
  // Two widths are used: the window width picks the class and compact cards, the page's own width
  // picks the margins. A 700-pixel window around a 550-pixel page gives normal cards with narrow
  // margins.
  const double windowWidth = Responsive::widthOf(this);
  const Responsive::WidthClass next = Responsive::classFor(windowWidth);
  const bool compact = windowWidth < kNarrowPage;
  const bool narrowPage = width() < kNarrowPage;
  if (!force && classApplied_ && next == class_ && compact == compact_ && narrowPage == narrowPage_) return;
  class_ = next;
  compact_ = compact;
  narrowPage_ = narrowPage;
  classApplied_ = true;
  const int room = kListPageShadowRoom;
  if (narrowPage) {
    // The shadow room comes off the sides because the summary and the list slot add it back as
    // their own margins, so 16 or 24 pixels of edge remain visible.
    column_->setContentsMargins(16 - room, 20, 16 - room, 20);
  } else {
    column_->setContentsMargins(24 - room, 32, 24 - room, 32);
  }
  header_->setWide(class_ != Responsive::WidthClass::Mobile);
  summary_->setWidthClass(class_);
  // Cards below desktop width, the table at it; the other one goes.
  const bool desktop = class_ == Responsive::WidthClass::Desktop;
  // Deleting through the QPointer nulls it, so the checks below see the slot empty and build the
  // widget the class needs.
  if (desktop && cards_) delete cards_;
  if (!desktop && table_) delete table_;
  if (desktop && !table_) {
    table_ = new PatientsTableDesktop(search_, listSlot_);
    slotLayout_->addWidget(table_);
  }
  if (!desktop && !cards_) {
    cards_ = new PatientsListMobile(search_, listSlot_);
    slotLayout_->addWidget(cards_);
  }
  // Applied on every pass, so freshly built cards get the current size; setCompact ignores an
  // unchanged value.
  if (cards_) cards_->setCompact(compact_);
}
