#include "widgets/desktop_ad_banner.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "ui/card.h"
#include "ui/elided_label.h"
#include "ui/icon_view.h"
#include "ui/ink_well.h"
#include "ui/text_label.h"

const std::vector<SponsoredOffer>& DesktopAdBanner::bannerOffers() {
  static const std::vector<SponsoredOffer> offers{
      {"AI DENTAL TECH", "Intraoral 3D Dental Scanners & CAD/CAM Systems \u2014 Expo Sale",
       "HD digital impression scanning with real-time AI margin detection. Save up to 40% on clinical bundles.",
       "40% OFF BUNDLE", "document_scanner", QColor(0xFF0F172A), QColor(0xFF1E3A5F), QColor(0xFF38BDF8)},
      {"PRACTICE GROWTH", "All-in-One Dental Clinic Cloud & AI Voice Assistant",
       "Automate 24/7 patient booking, WhatsApp reminders, and insurance verification. 30-Day Free Trial.",
       "FREE 30-DAY DEMO", "hub", QColor(0xFF0C1F17), QColor(0xFF134E4A), QColor(0xFF34D399)},
      {"SURGICAL GRADE", "Titanium Dental Implants & Precision Autoclave Instruments",
       "Direct manufacturer pricing on surgical handpieces, sterilization units, and biocompatible prosthetics.",
       "FREE SHIPPING WORLDWIDE", "medical_services", QColor(0xFF1E1B4B), QColor(0xFF312E81),
       QColor(0xFF818CF8)},
  };
  return offers;
}

DesktopAdBanner::DesktopAdBanner(QWidget* parent)
    : SponsoredOfferView(bannerOffers(), kPeriodMs, QColor(0xFFF8FAFC), QColor(0xFFF1F5F9), parent) {
  setObjectName("desktopAdBanner");
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  auto* row = new QHBoxLayout(panel());
  row->setContentsMargins(16, 14, 16, 14);
  row->setSpacing(16);

  _iconBox = makeIconBox(48, 26, panel());
  row->addWidget(_iconBox);

  auto* texts = new QVBoxLayout();
  texts->setSpacing(3);
  auto* heading = new QHBoxLayout();
  heading->setSpacing(8);
  heading->addWidget(makeBadge(u"Ad \u2022 Sponsored"_qs, panel()));
  _tag = new ui::TextLabel({}, {11, QFont::Bold, 1.0}, {}, panel());
  _tag->setObjectName("offerTag");
  heading->addWidget(_tag);
  heading->addStretch();
  texts->addLayout(heading);
  const auto dark = [](const ui::ThemeData& t) { return t.isDark(); };
  _title = new ui::ElidedLabel({}, {16, QFont::Bold}, [dark](const ui::ThemeData& t) { return titleColor(dark(t)); },
                               panel());
  _title->setObjectName("offerTitle");
  texts->addWidget(_title);
  _subtitle = new ui::ElidedLabel({}, {13}, [dark](const ui::ThemeData& t) { return subtitleColor(dark(t)); },
                                  panel());
  _subtitle->setObjectName("offerSubtitle");
  texts->addWidget(_subtitle);
  row->addLayout(texts, 1);

  _dealPill = new ui::Card(panel());
  _dealPill->setCornerRadius(18);
  auto* pill = new QHBoxLayout(_dealPill);
  pill->setContentsMargins(16, 9, 14, 9);
  pill->setSpacing(8);
  _deal = new ui::TextLabel({}, {12, QFont::Bold, 0.5}, ui::fixedColor(QColor(0xFF0F172A)), _dealPill);
  _deal->setObjectName("offerDeal");
  _dealIcon = new ui::IconView("open_in_new", 16, ui::fixedColor(QColor(0xFF0F172A)), _dealPill);
  pill->addWidget(_deal);
  pill->addWidget(_dealIcon);
  row->addWidget(_dealPill, 0, Qt::AlignVCenter);

  showOffer(currentOffer());
}

void DesktopAdBanner::showOffer(const SponsoredOffer& offer) {
  showInIconBox(_iconBox, offer);
  _tag->setText(offer.tag);
  _tag->setColor(offer.accent);
  _title->setText(offer.title);
  _subtitle->setText(offer.subtitle);
  _deal->setText(offer.deal);
  _dealPill->setFill(offer.accent);
}
