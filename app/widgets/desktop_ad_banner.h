#pragma once

#include "widgets/sponsored_offer_view.h"

// The wide sponsored strip above the page at desktop width: icon box, the
// "Ad • Sponsored" badge with the tag, title and subtitle on one line each,
// and the deal in a pill. A new offer every 8 seconds.
class DesktopAdBanner : public SponsoredOfferView {
  Q_OBJECT
 public:
  static constexpr int kPeriodMs = 8000;

  explicit DesktopAdBanner(QWidget* parent = nullptr);

  static const std::vector<SponsoredOffer>& bannerOffers();
};
