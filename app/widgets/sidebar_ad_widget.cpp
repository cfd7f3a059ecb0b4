/*
 * Builds the sidebar's sponsored card on top of the shared offer view. The base constructor
 * receives a static list of three offers, the 10-second period and the light-theme background
 * colours. The constructor then lays out the badge, tag, icon box, title, subtitle and deal pill
 * inside the base's panel. It hands them over with setParts, which fills them with the current
 * offer at once.
 */
#include "widgets/sidebar_ad_widget.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "ui/card.h"
#include "ui/elided_label.h"
#include "ui/ink_well.h"
#include "ui/text_label.h"

// A function-local static, built on the first call, so the reference stays valid; the base takes
// its vector by value and keeps its own copy.
const std::vector<SponsoredOffer>& SidebarAdWidget::cardOffers() {
  static const std::vector<SponsoredOffer> offers{
      {"FEATURED SPONSOR", "Dental CAD/CAM AI", "Same-day 3D crown milling & diagnostic imaging suites.",
       u"Save 35% Today \u2197"_qs, "precision_manufacturing", QColor(0xFF0F172A), QColor(0xFF1E293B),
       QColor(0xFF0EA5E9)},
      {"CLINIC TOOLS", "Ultra-Quiet Autoclaves", "Class B medical sterilization units for modern practices.",
       u"View Special Deals \u2197"_qs, "sanitizer", QColor(0xFF064E3B), QColor(0xFF0F172A), QColor(0xFF10B981)},
      {"EXPO DISCOUNT", "Wireless Dental Sensors", "Ultra-low radiation HD imaging with direct cloud sync.",
       u"Claim 40% Off \u2197"_qs, "wifi_tethering", QColor(0xFF312E81), QColor(0xFF0F172A), QColor(0xFFA855F7)},
  };
  return offers;
}

SidebarAdWidget::SidebarAdWidget(QWidget* parent)
    : SponsoredOfferView(cardOffers(), kPeriodMs, QColor(0xFFF1F5F9), QColor(0xFFE2E8F0), parent) {
  setObjectName("sidebarAdWidget");
  // Value-initialised so every pointer starts null until the maker for that part fills it in.
  Parts parts{};
  auto* column = new QVBoxLayout(panel());
  column->setContentsMargins(14, 12, 14, 12);
  column->setSpacing(8);

  auto* heading = new QHBoxLayout();
  heading->addWidget(makeBadge("AD"));
  heading->addStretch();
  parts.tag = makeTag(9.5, 0.8);
  heading->addWidget(parts.tag);
  column->addLayout(heading);

  auto* titleRow = new QHBoxLayout();
  titleRow->setSpacing(10);
  parts.iconBox = makeIconBox(32, 18);
  titleRow->addWidget(parts.iconBox);
  parts.title = makeTitle(14);
  titleRow->addWidget(parts.title, 1);
  column->addLayout(titleRow);

  parts.subtitle = makeSubtitle(12, 2);
  column->addWidget(parts.subtitle);

  // makeDealPill writes the label it creates into parts.deal, which is why the alignment can be
  // set on it right after.
  parts.dealPill = makeDealPill(15, {10, 7, 10, 7}, &parts.deal);
  parts.deal->setAlignment(Qt::AlignCenter);
  column->addWidget(parts.dealPill);
  // Must come after every part exists, because setParts shows the current offer in them straight
  // away.
  setParts(parts);
}
