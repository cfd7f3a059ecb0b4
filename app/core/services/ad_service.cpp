/*
 * Every hook does nothing; triggerWindowsAd runs any non-empty action at once.
 */
#include "core/services/ad_service.h"

QCoro::Task<> AdService::init() { co_return; }

void AdService::loadInterstitialAd() {}

void AdService::triggerWindowsAd(const std::function<void()>& action) {
  if (action) action();
}
