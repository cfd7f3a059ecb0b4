#pragma once

#include "widgets/sponsored_offer_view.h"

// The sponsored card in the sidebar: the "AD" badge and the tag, the icon
// beside the title, the subtitle on up to two lines and the deal in a
// full-width pill. A new offer every 10 seconds.
class SidebarAdWidget : public SponsoredOfferView {
  Q_OBJECT
 public:
  static constexpr int kPeriodMs = 10000;

  explicit SidebarAdWidget(QWidget* parent = nullptr);

  static const std::vector<SponsoredOffer>& cardOffers();
};
