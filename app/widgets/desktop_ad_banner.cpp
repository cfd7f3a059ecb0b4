/*
 * Builds the desktop banner's fixed list of offers and its one-row layout, then hands both to
 * SponsoredOfferView. The constructor passes the base the offers, the rotation period and two
 * colours. Inside panel() it lays out an icon box, a text column and a deal pill. The widgets that
 * the base's make* helpers return are collected into a Parts record, and setParts is called last,
 * after every slot is filled.
 */
#include "widgets/desktop_ad_banner.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "ui/card.h"
#include "ui/elided_label.h"
#include "ui/icon_view.h"
#include "ui/ink_well.h"
#include "ui/text_label.h"

// A function-local static is built once, on the first call, and shared by every banner. The
// reference the base class receives therefore stays valid for the rest of the program.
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
       "FREE SHIPPING WORLDWIDE", "medical_services", QColor(0xFF1E1B4B), QColor(0xFF312E81), QColor(0xFF818CF8)},
  };
  return offers;
}

DesktopAdBanner::DesktopAdBanner(QWidget* parent)
    : SponsoredOfferView(bannerOffers(), kPeriodMs, QColor(0xFFF8FAFC), QColor(0xFFF1F5F9), parent) {
  setObjectName("desktopAdBanner");
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  // Parts starts value-initialized. Each make* call below fills one slot (makeDealPill fills deal
  // through the pointer) before setParts hands the whole set over.
  Parts parts{};
  auto* row = new QHBoxLayout(panel());
  row->setContentsMargins(16, 14, 16, 14);
  row->setSpacing(16);
  parts.iconBox = makeIconBox(48, 26);
  row->addWidget(parts.iconBox);

  auto* texts = new QVBoxLayout();
  texts->setSpacing(3);
  auto* heading = new QHBoxLayout();
  heading->setSpacing(8);
  heading->addWidget(makeBadge(u"Ad \u2022 Sponsored"_qs));
  parts.tag = makeTag(11, 1.0);
  heading->addWidget(parts.tag);
  heading->addStretch();
  texts->addLayout(heading);
  parts.title = makeTitle(16);
  texts->addWidget(parts.title);
  parts.subtitle = makeSubtitle(13, 1);
  texts->addWidget(parts.subtitle);
  // Stretch factor 1 gives the text column all the spare width, so the icon box and the deal pill
  // keep their own sizes.
  row->addLayout(texts, 1);

  parts.dealPill = makeDealPill(18, {16, 9, 14, 9}, &parts.deal);
  // Opens in a new window.
  parts.dealPill->layout()->addWidget(
      new ui::IconView("open_in_new", 16, ui::fixedColor(QColor(0xFF0F172A)), parts.dealPill));
  row->addWidget(parts.dealPill, 0, Qt::AlignVCenter);
  setParts(parts);
}
