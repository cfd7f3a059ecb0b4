/*
 * A zero-height slot that only asks the ad service to preload.
 */
#include "widgets/ad_banner_widget.h"

#include "core/services/ad_service.h"

AdBannerWidget::AdBannerWidget(QWidget* parent) : QWidget(parent) {
  setFixedHeight(0);
  AdService::loadInterstitialAd();
}
