#pragma once

#include <memory>
#include <optional>
#include <vector>

#include <QString>
#include <QCoro/QCoroTask>

#include "core/fetch/newest_fetch.h"
#include "core/models/report_model.h"
#include "state/state_container.h"

class ApiService;

// The report as the backend computes it, and the last failure's message.
struct ReportState {
  std::vector<RevenueData> trends;
  std::vector<TreatmentDistribution> distribution;
  std::vector<ReportSummary> stats;
  std::optional<QString> error;

  // Omitted arguments keep theirs; `error` given as an empty optional clears it.
  ReportState copyWith(std::optional<std::vector<RevenueData>> trends = std::nullopt,
                       std::optional<std::vector<TreatmentDistribution>> distribution = std::nullopt,
                       std::optional<std::vector<ReportSummary>> stats = std::nullopt,
                       std::optional<std::optional<QString>> error = std::nullopt) const;
};

class ReportNotifier : public state::StateNotifier<ReportState> {
  Q_OBJECT
 public:
  // Queues the one fetch of the run, right after creation.
  explicit ReportNotifier(state::Container& container);
  ~ReportNotifier() override;

  // Read on the answer worker; only the fetch started last writes its report
  // or its error.
  QCoro::Task<> fetchReports();

 private:
  std::unique_ptr<ApiService> api_;
  NewestFetch fetches_;
};

inline const state::Provider<ReportNotifier> reportProvider{
    [](state::Container& c) { return std::make_unique<ReportNotifier>(c); }};
