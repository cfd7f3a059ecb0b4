#pragma once

#include <functional>

#include <QCoro/QCoroTask>

// The sponsored-content hooks. This desktop application shows no
// advertisements, so the hooks keep their call sites but do nothing, and an
// action handed over for "after the advertisement" runs at once.
class AdService {
 public:
  AdService() = delete;

  // Completes at once.
  static QCoro::Task<> init();
  static void loadInterstitialAd();
  // `action` has run when this returns.
  static void triggerWindowsAd(const std::function<void()>& action);
};
