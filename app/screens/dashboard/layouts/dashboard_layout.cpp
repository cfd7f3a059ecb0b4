/*
 * Builds the dashboard body shared by the three layouts and keeps its cards current. The
 * constructor picks spacing and card wording by Kind. It stacks the header (desktop only), the
 * banner, the card rows and the recent appointments in a column inside a scroll area, with each
 * section wrapped in a fade-in. It then watches the dashboard and treatment holders; each change
 * reruns refreshCards, which rebuilds all four card values from both holders together.
 */
#include "screens/dashboard/layouts/dashboard_layout.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "core/dashboard/dashboard_stats.h"
#include "core/providers/dashboard_provider.h"
#include "core/providers/treatment_provider.h"
#include "screens/dashboard/widgets/banner_widget.h"
#include "screens/dashboard/widgets/dashboard_header.h"
#include "screens/dashboard/widgets/stat_card.h"
#include "screens/dashboard/widgets/transactions_section.h"
#include "state/state_container.h"
#include "ui/scroll_area.h"
#include "widgets/animated_fade_in.h"

namespace {

// Wording and icon for each card, indexed by layout as mobile 0, tablet 1, desktop 2; the revenue
// card, for example, reads "Revenue", "Daily Revenue" and "Revenue Today", and only desktop
// changes its icon.
struct CardLook {
  const char* title[3];  // mobile, tablet, desktop
  const char* icon[3];
  int page;  // what a desktop tap shows
};

// The order here is the order of cards_ and of the values refreshCards writes into them, so it has
// to match the order dashboard_stats::cards returns.
const std::array<CardLook, 4> kCards{{
    {{"Total Patients", "Total Patients", "Total Patients"}, {"people", "people", "people"}, 1},
    {{"Appointments", "Appointments Today", "Appointments Today"},
     {"calendar_today", "calendar_today", "calendar_today"},
     2},
    {{"Revenue", "Daily Revenue", "Revenue Today"}, {"monetization_on", "monetization_on", "receipt_long"}, 5},
    {{"Treatments", "Pending Treatments", "Treatments"},
     {"medical_services", "medical_services", "medical_services"},
     4},
}};

// Gaps in logical pixels, given as the space that should show; the constructor subtracts the
// shadow room before using them.
struct Spacing {
  int margin;
  int inRow;  // between the cards of a row
  int afterBanner;
  int betweenRows;  // tablet and mobile
  int afterCards;
  int afterSection;
};

// Each card gets stretch 1, so the cards split the row equally, a quarter each on desktop and a
// half each otherwise; gap arrives already reduced by the shadows.
QWidget* cardRow(const std::vector<StatCard*>& cards, int gap, QWidget* parent) {
  auto* row = new QWidget(parent);
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(gap);
  for (StatCard* card : cards) layout->addWidget(card, 1);
  return row;
}

}  // namespace

DashboardLayout::DashboardLayout(Kind kind, Navigate onNavigate, QWidget* parent)
    : QWidget(parent), kind_(kind), onNavigate_(std::move(onNavigate)) {
  const bool desktop = kind == Kind::Desktop;
  // Desktop, tablet and mobile values in field order; betweenRows is 0 on desktop because its four
  // cards sit in a single row.
  const Spacing spacing = desktop                ? Spacing{40, 24, 40, 0, 40, 40}
                          : kind == Kind::Tablet ? Spacing{32, 16, 32, 16, 32, 32}
                                                 : Spacing{16, 12, 24, 12, 32, 32};
  // The cards and the recent appointments keep room for their shadows around
  // them; the gaps and the sides give it back, and the header and the banner
  // stand in by as much, so that the cards themselves line up with the banner.
  const int room = StatCard::kShadowRoom;
  auto* content = new QWidget();
  auto* column = new QVBoxLayout(content);
  // With a margin of 40 the column starts 40 minus room in, and the card's shadow fills that room,
  // so the card's visible edge lands at 40.
  column->setContentsMargins(spacing.margin - room, spacing.margin, spacing.margin - room, 0);
  column->setSpacing(0);

  if (desktop) {
    header_ = new DashboardHeader(content);
    header_->setContentsMargins(room, 0, 0, 0);  // the bell keeps a shadow room of its own
    column->addWidget(header_);
    column->addSpacing(40);
  }
  banner_ = new BannerWidget();
  auto* bannerRoom = new QWidget();
  auto* bannerLayout = new QVBoxLayout(bannerRoom);
  bannerLayout->setContentsMargins(room, 0, room, 0);
  bannerLayout->addWidget(banner_);
  column->addWidget(new AnimatedFadeIn(bannerRoom, {0, 30}, content));
  // Only one room is taken off here, since the banner below has no shadow while the card row
  // brings its room on top.
  column->addSpacing(spacing.afterBanner - room);

  // Picks the column of CardLook's title and icon arrays for this layout.
  const int index = desktop ? 2 : kind == Kind::Tablet ? 1 : 0;
  for (size_t i = 0; i < kCards.size(); ++i) {
    StatCard::Params params;
    params.title = kCards[i].title[index];
    params.leadingIcon = kCards[i].icon[index];
    // Mobile, tablet and a desktop without a callback build cards with no onTap; page is copied
    // into the lambda so each card navigates to its own page.
    if (desktop && onNavigate_) {
      const int page = kCards[i].page;
      params.onTap = [this, page] { onNavigate_(page); };
    }
    cards_[i] = new StatCard(params);
  }
  // Two neighbouring cards each bring room of shadow into the gap, so the desktop gap of 24 is
  // laid out as 24 minus twice room and still shows 24.
  const int inRow = spacing.inRow - 2 * room;
  if (desktop) {
    column->addWidget(new AnimatedFadeIn(cardRow({cards_.begin(), cards_.end()}, inRow, nullptr), {0, 30}, content));
  } else {
    column->addWidget(new AnimatedFadeIn(cardRow({cards_[0], cards_[1]}, inRow, nullptr), {0, 30}, content));
    // The same reasoning holds between the two rows: the shadows of the upper and lower cards meet
    // in this gap.
    column->addSpacing(spacing.betweenRows - 2 * room);
    column->addWidget(new AnimatedFadeIn(cardRow({cards_[2], cards_[3]}, inRow, nullptr), {0, 30}, content));
  }
  column->addSpacing(spacing.afterCards - 2 * room);

  // Only desktop gets the table look and the navigation callback; mobile and tablet pass an empty
  // one.
  recent_ = new TransactionsSection(desktop, desktop ? onNavigate_ : Navigate{});
  column->addWidget(new AnimatedFadeIn(recent_, {0, kind == Kind::Mobile ? 30.0 : 40.0}, content));
  column->addSpacing(spacing.afterSection - room);
  // The stretch keeps the sections at the top when the window is taller than the content.
  column->addStretch(1);

  scroll_ = new ui::ScrollArea(content, this);
  scroll_->setObjectName("dashboardScroll");
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->addWidget(scroll_);

  // A change to either holder recomputes all four cards because the values are built from both;
  // the direct call fills the cards before any change arrives.
  state::watch(this, dashboardProvider, [this](const DashboardState&) { refreshCards(); });
  state::watch(this, treatmentProvider, [this](const TreatmentState&) { refreshCards(); });
  refreshCards();
}

void DashboardLayout::refreshCards() {
  // Reads both holders' current state rather than the state handed to the watcher, so the cards
  // always see the two in step.
  const DashboardState& summary = state::read(dashboardProvider).state();
  const int treatments = int(state::read(treatmentProvider).state().treatments.size());
  const std::vector<dashboard_stats::CardValues> values = dashboard_stats::cards(summary, treatments);
  // values is read by card position for all four cards.
  for (size_t i = 0; i < cards_.size(); ++i)
    cards_[i]->setValue(values[i].valueText, values[i].trend, values[i].isPositive);
}
