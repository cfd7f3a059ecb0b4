#include "widgets/sidebar_ad_widget.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "ui/card.h"
#include "ui/elided_label.h"
#include "ui/ink_well.h"
#include "ui/text_label.h"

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
  auto* column = new QVBoxLayout(panel());
  column->setContentsMargins(14, 12, 14, 12);
  column->setSpacing(8);

  auto* heading = new QHBoxLayout();
  heading->addWidget(makeBadge("AD", panel()));
  heading->addStretch();
  _tag = new ui::TextLabel({}, {9.5, QFont::Bold, 0.8}, {}, panel());
  _tag->setObjectName("offerTag");
  heading->addWidget(_tag);
  column->addLayout(heading);

  auto* titleRow = new QHBoxLayout();
  titleRow->setSpacing(10);
  _iconBox = makeIconBox(32, 18, panel());
  titleRow->addWidget(_iconBox);
  _title = new ui::ElidedLabel({}, {14, QFont::Bold},
                               [](const ui::ThemeData& t) { return titleColor(t.isDark()); }, panel());
  _title->setObjectName("offerTitle");
  titleRow->addWidget(_title, 1);
  column->addLayout(titleRow);

  _subtitle = new ui::ElidedLabel({}, {12},
                                  [](const ui::ThemeData& t) { return subtitleColor(t.isDark()); }, panel());
  _subtitle->setObjectName("offerSubtitle");
  _subtitle->setMaxLines(2);
  column->addWidget(_subtitle);

  _dealPill = new ui::Card(panel());
  _dealPill->setCornerRadius(15);
  auto* pill = new QHBoxLayout(_dealPill);
  pill->setContentsMargins(10, 7, 10, 7);
  _deal = new ui::TextLabel({}, {12, QFont::Bold}, ui::fixedColor(QColor(0xFF0F172A)), _dealPill);
  _deal->setObjectName("offerDeal");
  _deal->setAlignment(Qt::AlignCenter);
  pill->addWidget(_deal);
  column->addWidget(_dealPill);

  showOffer(currentOffer());
}

void SidebarAdWidget::showOffer(const SponsoredOffer& offer) {
  _tag->setText(offer.tag);
  _tag->setColor(offer.accent);
  showInIconBox(_iconBox, offer);
  _title->setText(offer.title);
  _subtitle->setText(offer.subtitle);
  _deal->setText(offer.deal);
  _dealPill->setFill(offer.accent);
}
