/*
 * Builds three stat cards for total revenue, outstanding amount and average ticket, and keeps
 * their value labels in step with the billing holder. The constructor watches billingProvider,
 * summarizing every invoice again on each change, and also fills the labels once from the state
 * held at construction. arrange() lays the same three cards into a grid of 1, 2 or 3 columns; the
 * constructor runs it once, and setWidthClass runs it again when the class changes. The badge
 * texts such as "+12%" are fixed strings, not figures derived from the invoices.
 */
#include "screens/billing/widgets/billing_summary_cards.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "core/providers/billing_provider.h"
#include "state/state_container.h"
#include "ui/card.h"
#include "ui/icon_view.h"
#include "ui/text_label.h"

namespace {

// Badge and icon colours that stay the same in every theme; kOrange only tints the Outstanding
// card's icon.
const QColor kBillingSummaryCardsGreen = QColor::fromRgba(0xFF4CAF50);
const QColor kBillingSummaryCardsRed = QColor::fromRgba(0xFFF44336);
const QColor kOrange = QColor::fromRgba(0xFFFF9800);

}  // namespace

BillingSummaryCards::BillingSummaryCards(QWidget* parent) : QWidget(parent) {
  setObjectName("billingSummaryCards");
  grid_ = new QGridLayout(this);
  grid_->setContentsMargins(0, 0, 0, 0);
  const ui::ThemeColor primary = ui::primaryColor();
  // Each call writes the card's value label into values_ through its last argument, so showSummary
  // can later set the amounts by index 0, 1 and 2.
  cards_[0] = _buildStatCard("Total Revenue", "+12%", kBillingSummaryCardsGreen, "account_balance_wallet", primary,
                             false, &values_[0]);
  cards_[1] = _buildStatCard("Outstanding", "-5%", kBillingSummaryCardsRed, "pending_actions", ui::fixedColor(kOrange),
                             true, &values_[1]);
  cards_[2] = _buildStatCard("Avg. Ticket", "+8%", kBillingSummaryCardsGreen, "receipt",
                             ui::fixedColor(kBillingSummaryCardsGreen), false, &values_[2]);
  // The watch callback runs on later state changes; the explicit showSummary after it fills the
  // labels from the current invoices so the cards show figures before any change arrives.
  const auto& holder = state::watch(
      this, billingProvider, [this](const BillingState& s) { showSummary(invoice_texts::summarize(s.invoices)); });
  showSummary(invoice_texts::summarize(holder.state().invoices));
  // class_ is still Mobile here, so the first layout is one card a row until setWidthClass says
  // otherwise.
  arrange();
}

void BillingSummaryCards::setWidthClass(Responsive::WidthClass widthClass) {
  // perRow_ is 0 only before the first arrange, so this returns early just when the class is
  // unchanged after a layout has been made.
  if (widthClass == class_ && perRow_ != 0) return;
  class_ = widthClass;
  arrange();
}

QStringList BillingSummaryCards::values() const {
  QStringList texts;
  // Reads the labels back in card order: revenue, outstanding, average ticket.
  for (const ui::TextLabel* value : values_) texts.append(value->text());
  return texts;
}

ui::Card* BillingSummaryCards::_buildStatCard(const QString& title, const QString& badge, QColor badgeColor,
                                              const QString& icon, ui::ThemeColor color, bool isNegative,
                                              ui::TextLabel** value) {
  auto* card = new ui::Card(this);
  card->setCornerRadius(24);
  card->setFill([](const ui::ThemeData& t) { return t.colorScheme.surface; });
  card->setBorder([](const ui::ThemeData& t) { return ui::withAlpha(t.colorScheme.outlineVariant, 0.6); }, 1);
  // Equal widths come from the grid's stretch, not from the contents.
  card->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
  auto* column = new QVBoxLayout(card);
  column->setSpacing(6);

  auto* top = new QHBoxLayout();
  auto* square = new ui::Card(card);
  square->setCornerRadius(12);
  square->setFill([color](const ui::ThemeData& t) { return ui::withAlpha(color(t), 0.1); });
  square->setFixedSize(44, 44);
  auto* squareLayout = new QHBoxLayout(square);
  squareLayout->setContentsMargins(0, 0, 0, 0);
  squareLayout->addWidget(new ui::IconView(icon, 24, color, square), 0, Qt::AlignCenter);
  top->addWidget(square);
  top->addStretch(1);
  // A negative badge is red whatever badgeColor was passed; only the Outstanding card sets
  // isNegative.
  const QColor pillColor = isNegative ? kBillingSummaryCardsRed : badgeColor;
  auto* pill = new ui::Card(card);
  pill->setCornerRadius(10);
  pill->setFill(ui::withAlpha(pillColor, 0.1));
  auto* pillLayout = new QHBoxLayout(pill);
  pillLayout->setContentsMargins(10, 4, 10, 4);
  pillLayout->addWidget(new ui::TextLabel(badge, {12, QFont::Bold}, ui::tintTextColor(pillColor), pill));
  top->addWidget(pill, 0, Qt::AlignTop);
  column->addLayout(top);
  column->addSpacing(10);

  column->addWidget(new ui::TextLabel(title, {14, QFont::Medium}, ui::mutedTextColor(), card));
  *value = new ui::TextLabel({}, {26, QFont::Bold}, {}, card);
  column->addWidget(*value);
  return card;
}

void BillingSummaryCards::showSummary(const invoice_texts::Summary& summary) {
  values_[0]->setText(invoice_texts::money(summary.totalRevenue));
  values_[1]->setText(invoice_texts::money(summary.outstanding));
  values_[2]->setText(invoice_texts::money(summary.averageTicket));
}

void BillingSummaryCards::arrange() {
  const bool mobile = class_ == Responsive::WidthClass::Mobile;
  // Mobile gives one card a row, Tablet two, and every other class three.
  perRow_ = mobile ? 1 : class_ == Responsive::WidthClass::Tablet ? 2 : 3;
  const int gap = mobile ? 16 : 24;
  const int padding = mobile ? 16 : 20;
  for (ui::Card* card : cards_) {
    // Each card is taken out and added back below so it can move to a new cell when perRow_
    // changes.
    grid_->removeWidget(card);
    card->setContentsMargins(0, 0, 0, 0);
    // The padding goes on the card's inner layout, 16 on mobile and 20 otherwise, while the card's
    // own margins stay 0.
    card->layout()->setContentsMargins(padding, padding, padding, padding);
  }
  // Columns past perRow_ get stretch 0 so a column left over from a wider layout takes no width;
  // with two a row, columns 0 and 1 share the width equally.
  for (int c = 0; c < 3; ++c) grid_->setColumnStretch(c, c < perRow_ ? 1 : 0);
  grid_->setHorizontalSpacing(gap);
  grid_->setVerticalSpacing(gap);
  // Row is i / perRow_ and column i % perRow_: with two a row, cards 0 and 1 fill row 0 and card 2
  // sits alone at row 1, column 0.
  for (int i = 0; i < 3; ++i) grid_->addWidget(cards_[size_t(i)], i / perRow_, i % perRow_);
}
