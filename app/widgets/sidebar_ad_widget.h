#pragma once

#include "screens/main_layout/sponsored_offer_view.h"

namespace ui {
class Card;
class ElidedLabel;
class TextLabel;
}  // namespace ui

// The sponsored card in the sidebar: the "AD" badge and the tag, the icon
// beside the title, the subtitle on up to two lines and the deal in a
// full-width pill. A new offer every 10 seconds.
class SidebarAdWidget : public SponsoredOfferView {
  Q_OBJECT
 public:
  static constexpr int kPeriodMs = 10000;

  explicit SidebarAdWidget(QWidget* parent = nullptr);

  static const std::vector<SponsoredOffer>& cardOffers();

 protected:
  void showOffer(const SponsoredOffer& offer) override;

 private:
  ui::TextLabel* _tag;
  ui::Card* _iconBox;
  ui::ElidedLabel* _title;
  ui::ElidedLabel* _subtitle;
  ui::Card* _dealPill;
  ui::TextLabel* _deal;
};
