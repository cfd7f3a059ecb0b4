/*
 * Keeps the clinic's invoice list in step with the backend's /billing endpoint. The constructor
 * queues a first fetch, fetchInvoices replaces the list from a 200 answer decoded on the answer
 * worker, and addInvoice posts one invoice and then fetches again. A NewestFetch ticket drops the
 * outcome of any fetch overtaken by a later one, and failures set the error text while the
 * previous list stays shown.
 */
#include "core/providers/billing_provider.h"

#include <exception>

#include <QPointer>

#include "core/models/record_decoding.h"
#include "core/services/answer_worker.h"
#include "core/services/api_service.h"

namespace {

const QString kBillingPath = QStringLiteral("/billing");
const QString kInvoicesFetchFailed = QStringLiteral("Failed to fetch invoices");
const QString kCreateFailed = QStringLiteral("Failed to create invoice");

// An empty optional, and not std::nullopt, so that passed as copyWith's `error` it arrives
// engaged-but-empty and clears the message.
const std::optional<QString> kNoInvoicesError;

}  // namespace

BillingState BillingState::copyWith(std::optional<std::vector<Invoice>> invoices,
                                    std::optional<std::optional<QString>> error) const {
  BillingState next = *this;
  if (invoices) next.invoices = std::move(*invoices);
  // Outer empty keeps the old error; outer holding an empty optional clears it.
  if (error) next.error = std::move(*error);
  return next;
}

BillingNotifier::BillingNotifier(state::Container& container)
    : state::StateNotifier<BillingState>(container, BillingState{}), api_(std::make_unique<ApiService>()) {
  state::scheduleMicrotask(this, [this] { fetchInvoices(); });
}

BillingNotifier::~BillingNotifier() = default;

QCoro::Task<> BillingNotifier::fetchInvoices() {
  const NewestFetch::Ticket fetch = fetches_.start();
  // Clears the previous error before the request; the list stays as it was.
  setState(state().copyWith(std::nullopt, kNoInvoicesError));
  try {
    const ApiResponse response = co_await api_->get(kBillingPath);
    // A fetch started while this one waited now owns the state.
    if (!fetch.isNewest()) co_return;
    if (response.statusCode != 200) {
      setState(state().copyWith(std::nullopt, kInvoicesFetchFailed));
      co_return;
    }
    std::vector<Invoice> invoices = co_await answer_worker::decodeList<Invoice>(response.body);
    // Checked again because decoding is a second suspension during which a newer fetch may start.
    if (fetch.isNewest()) setState(state().copyWith(std::move(invoices)));
  } catch (const std::exception& error) {
    if (fetch.isNewest()) setState(state().copyWith(std::nullopt, QString::fromUtf8(error.what())));
  }
}

QCoro::Task<bool> BillingNotifier::addInvoice(nlohmann::ordered_json invoice) {
  // Tracks whether the notifier is destroyed while the post is awaited, so no state is written
  // into a dead holder.
  QPointer<BillingNotifier> self(this);
  try {
    const ApiResponse response = co_await api_->post(kBillingPath, std::move(invoice));
    if (!self) co_return false;
    if (response.statusCode != 200 && response.statusCode != 201) {
      setState(state().copyWith(std::nullopt, kCreateFailed));
      co_return false;
    }
  } catch (const std::exception& error) {
    if (self) setState(state().copyWith(std::nullopt, QString::fromUtf8(error.what())));
    co_return false;
  }
  // Only a 200 or 201 answer reaches here; the result is true once the refetch ends, whether or
  // not that fetch succeeded.
  co_await fetchInvoices();
  co_return true;
}
