#pragma once

#include <memory>
#include <optional>
#include <vector>

#include <QString>
#include <QCoro/QCoroTask>
#include <nlohmann/json.hpp>

#include "core/fetch/newest_fetch.h"
#include "core/models/invoice_model.h"
#include "state/state_container.h"

class ApiService;

// The clinic's invoices and the last failure's message.
struct BillingState {
  std::vector<Invoice> invoices;
  std::optional<QString> error;

  // Omitted arguments keep theirs; `error` given as an empty optional clears it.
  BillingState copyWith(std::optional<std::vector<Invoice>> invoices = std::nullopt,
                        std::optional<std::optional<QString>> error = std::nullopt) const;
};

class BillingNotifier : public state::StateNotifier<BillingState> {
  Q_OBJECT
 public:
  // Queues the first fetch to run right after creation.
  explicit BillingNotifier(state::Container& container);
  ~BillingNotifier() override;

  // Only the fetch started last writes its list or its error.
  QCoro::Task<> fetchInvoices();
  // `invoice` goes out as the JSON body; true once the list has been fetched again.
  QCoro::Task<bool> addInvoice(nlohmann::ordered_json invoice);

 private:
  std::unique_ptr<ApiService> api_;
  NewestFetch fetches_;
};

inline const state::Provider<BillingNotifier> billingProvider{
    [](state::Container& c) { return std::make_unique<BillingNotifier>(c); }};
