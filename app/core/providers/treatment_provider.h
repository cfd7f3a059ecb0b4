#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <QString>
#include <QCoro/QCoroTask>

#include "core/fetch/newest_fetch.h"
#include "core/models/treatment_model.h"
#include "state/state_container.h"

class ApiService;
struct ApiResponse;

// The treatment catalogue; failures show as an error text, not as samples.
struct TreatmentState {
  std::vector<Treatment> treatments;  // backend order
  bool isLoading = true;
  std::optional<QString> error;  // the last failure's message

  // `isLoading` is always given; omitted `treatments` and `error` keep theirs.
  // An error of std::optional<QString>() sets it to none.
  TreatmentState copyWith(bool isLoading, std::optional<std::vector<Treatment>> treatments = std::nullopt,
                          std::optional<std::optional<QString>> error = std::nullopt) const;
};

// Fetches right after creation. Each change awaits its re-fetch before it
// reports success.
class TreatmentNotifier : public state::StateNotifier<TreatmentState> {
  Q_OBJECT
 public:
  explicit TreatmentNotifier(state::Container& container);
  ~TreatmentNotifier() override;

  // Only the latest fetch started writes its outcome (list or error).
  QCoro::Task<> fetchTreatments();
  // Only a 201 answer counts as added.
  QCoro::Task<bool> addTreatment(Treatment treatment);
  // False without a request for an empty identifier.
  QCoro::Task<bool> updateTreatment(QString id, Treatment treatment);
  QCoro::Task<bool> deleteTreatment(QString id);

 private:
  using Request = std::function<QCoro::Task<ApiResponse>(ApiService&)>;
  QCoro::Task<bool> sendChange(Request send, int successStatus, QString refusal);

  std::unique_ptr<ApiService> api_;
  NewestFetch fetches_;
};

inline const state::Provider<TreatmentNotifier> treatmentProvider{
    [](state::Container& c) { return std::make_unique<TreatmentNotifier>(c); }};
