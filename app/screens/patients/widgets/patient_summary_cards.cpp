/*
 * Builds three equal cards: total and active patients, both set by the owner, and completed
 * bookings, kept current from the appointments holder. The cards go in a grid whose cards per row
 * follow the width class. Each card hands its value label back through an out-pointer, so the
 * constructor can fill every value before the cards are shown. arrange places the cards; it runs
 * at the end of the constructor and again whenever setWidthClass sees a new class.
 */
#include "screens/patients/widgets/patient_summary_cards.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "core/providers/appointment_provider.h"
#include "state/state_container.h"
#include "tables/patient_texts.h"
#include "ui/card.h"
#include "ui/icon_view.h"
#include "ui/text_label.h"

namespace {

const QColor kPatientSummaryCardsGreen = QColor::fromRgba(0xFF4CAF50);

}  // namespace

PatientSummaryCards::PatientSummaryCards(QWidget* parent) : QWidget(parent) {
  setObjectName("patientSummaryCards");
  grid_ = new QGridLayout(this);
  grid_->setContentsMargins(0, 0, 0, 0);
  cards_[0] = _buildCard("Total Patients", "Patients", "people", QColor::fromRgba(0xFF7BC9E8), &values_[0]);
  cards_[1] = _buildCard("Active Now", "Active", "check_circle", kPatientSummaryCardsGreen, &values_[1]);
  cards_[2] = _buildCard("Completed", "Complete", "assignment_turned_in", QColor::fromRgba(0xFFFF9800), &values_[2]);
  // The first watch creates the appointments holder, which starts its fetch.
  const auto& holder = state::watch(this, appointmentProvider, [this](const AppointmentState& s) {
    // Runs on later changes of the holder's state; the line after the watch fills the value from
    // the current state straight away.
    values_[2]->setText(QString::number(patient_texts::completedCount(s.appointments)));
  });
  values_[2]->setText(QString::number(patient_texts::completedCount(holder.state().appointments)));
  // Both patient counts read 0 until the owner calls setPatientCounts.
  setPatientCounts(0, 0);
  // class_ is still Mobile here, so the first layout puts one card per row until setWidthClass
  // says otherwise.
  arrange();
}

void PatientSummaryCards::setPatientCounts(int total, int active) {
  values_[0]->setText(QString::number(total));
  values_[1]->setText(QString::number(active));
}

void PatientSummaryCards::setWidthClass(Responsive::WidthClass widthClass) {
  // An unchanged class is skipped, but only once arrange has set perRow_ above 0.
  if (widthClass == class_ && perRow_ != 0) return;
  class_ = widthClass;
  arrange();
}

QStringList PatientSummaryCards::values() const {
  QStringList texts;
  // Order follows values_: total, active, completed.
  for (const ui::TextLabel* value : values_) texts.append(value->text());
  return texts;
}

// Returns the card and stores its large value label through `value`, so the caller can update it
// later; the label starts empty.
ui::Card* PatientSummaryCards::_buildCard(const QString& title, const QString& tag, const QString& icon, QColor colour,
                                          ui::TextLabel** value) {
  auto* card = new ui::Card(this);
  card->setCornerRadius(24);
  card->setFill([](const ui::ThemeData& t) { return t.colorScheme.surface; });
  card->setBorder([](const ui::ThemeData& t) { return ui::withAlpha(t.colorScheme.outlineVariant, 0.6); }, 1);
  // Equal widths come from the grid's stretch, not from the contents.
  card->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
  auto* column = new QVBoxLayout(card);
  column->setContentsMargins(20, 20, 20, 20);
  column->setSpacing(6);

  auto* top = new QHBoxLayout();
  auto* square = new ui::Card(card);
  square->setCornerRadius(12);
  square->setFill(ui::withAlpha(colour, 0.1));
  square->setFixedSize(44, 44);
  auto* squareLayout = new QHBoxLayout(square);
  squareLayout->setContentsMargins(0, 0, 0, 0);
  squareLayout->addWidget(new ui::IconView(icon, 24, ui::fixedColor(colour), square), 0, Qt::AlignCenter);
  top->addWidget(square);
  top->addStretch(1);
  auto* pill = new ui::Card(card);
  pill->setCornerRadius(10);
  // The tag pill uses this one colour on every card, while the icon square takes the colour passed
  // for the card.
  pill->setFill(ui::withAlpha(kPatientSummaryCardsGreen, 0.1));
  auto* pillLayout = new QHBoxLayout(pill);
  pillLayout->setContentsMargins(10, 4, 10, 4);
  pillLayout->addWidget(new ui::TextLabel(tag, {12, QFont::Bold}, ui::tintTextColor(kPatientSummaryCardsGreen), pill));
  top->addWidget(pill, 0, Qt::AlignTop);
  column->addLayout(top);
  column->addSpacing(10);

  column->addWidget(new ui::TextLabel(title, {14, QFont::Medium}, ui::mutedTextColor(), card));
  *value = new ui::TextLabel({}, {28, QFont::Bold}, {}, card);
  column->addWidget(*value);
  return card;
}

void PatientSummaryCards::arrange() {
  const bool mobile = class_ == Responsive::WidthClass::Mobile;
  // Mobile gives 1, Tablet 2 and any other class 3; for example, Tablet puts cards 0 and 1 in row
  // 0 and card 2 at row 1, column 0 (i / 2, i % 2).
  perRow_ = mobile ? 1 : class_ == Responsive::WidthClass::Tablet ? 2 : 3;
  const int gap = mobile ? 16 : 24;
  // Every card is taken out before being added again, so each card sits in one cell of the new
  // arrangement.
  for (ui::Card* card : cards_) grid_->removeWidget(card);
  // Only the columns in use stretch, so the cards of a row share its width equally; an unused
  // column gets stretch 0.
  for (int c = 0; c < 3; ++c) grid_->setColumnStretch(c, c < perRow_ ? 1 : 0);
  grid_->setHorizontalSpacing(gap);
  grid_->setVerticalSpacing(gap);
  for (int i = 0; i < 3; ++i) grid_->addWidget(cards_[size_t(i)], i / perRow_, i % perRow_);
}
