#pragma once

#include <memory>
#include <optional>
#include <vector>

#include <QCoro/QCoroTask>
#include <nlohmann/json.hpp>

#include "core/fetch/newest_fetch.h"
#include "state/state_container.h"

class ApiService;

// The dashboard summary. `recentAppointments` and `stats` are the backend's
// objects as received; each stat has "title", "value", "trend", "isPositive".
struct DashboardState {
  int totalAppointments = 0;
  int totalPatients = 0;
  double totalRevenue = 0.0;
  std::vector<nlohmann::ordered_json> recentAppointments;
  std::vector<nlohmann::ordered_json> stats;

  // Omitted arguments keep theirs.
  DashboardState copyWith(std::optional<int> totalAppointments = std::nullopt,
                          std::optional<int> totalPatients = std::nullopt,
                          std::optional<double> totalRevenue = std::nullopt,
                          std::optional<std::vector<nlohmann::ordered_json>> recentAppointments = std::nullopt,
                          std::optional<std::vector<nlohmann::ordered_json>> stats = std::nullopt) const;
};

class DashboardNotifier : public state::StateNotifier<DashboardState> {
  Q_OBJECT
 public:
  // Queues the first fetch to run right after creation.
  explicit DashboardNotifier(state::Container& container);
  ~DashboardNotifier() override;

  // Any failure shows the built-in summary, silently. The answer is read on
  // the answer worker; only the fetch started last writes its outcome.
  QCoro::Task<> fetchSummary();

 private:
  void _setFallbackSummary();

  std::unique_ptr<ApiService> api_;
  NewestFetch fetches_;
};

inline const state::Provider<DashboardNotifier> dashboardProvider{
    [](state::Container& c) { return std::make_unique<DashboardNotifier>(c); }};
