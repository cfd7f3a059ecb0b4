/*
 * Holds the treatment catalogue and reaches the backend through its own ApiService.
 * fetchTreatments marks the state as loading, asks for the list, decodes it with
 * answer_worker::decodeList, and writes either the list or an error, but only if no later fetch
 * has started meanwhile. Adding, updating and deleting all go through sendChange. It marks the
 * state as loading, sends the request and checks the status. On success it awaits a re-fetch
 * before answering true; on failure it keeps the list and records the error.
 */
#include "core/providers/treatment_provider.h"

#include <exception>

#include <QPointer>

#include "core/models/record_decoding.h"
#include "core/services/answer_worker.h"
#include "core/services/api_path.h"
#include "core/services/api_service.h"

namespace {

const QString kTreatmentsPath = QStringLiteral("/treatments");
const QString kFetchRefused = QStringLiteral("Failed to fetch treatments");
// Given to copyWith as its error, this empty optional becomes an engaged outer optional, so it
// clears the error rather than keeping it.
const std::optional<QString> kNoTreatmentsError;

// A task that is already finished with false, so an invalid id is rejected without sending any
// request.
QCoro::Task<bool> failed() { co_return false; }

}  // namespace

TreatmentState TreatmentState::copyWith(bool isLoading, std::optional<std::vector<Treatment>> treatments,
                                        std::optional<std::optional<QString>> error) const {
  TreatmentState next = *this;
  next.isLoading = isLoading;
  if (treatments) next.treatments = std::move(*treatments);
  if (error) next.error = std::move(*error);
  return next;
}

TreatmentNotifier::TreatmentNotifier(state::Container& container)
    : state::StateNotifier<TreatmentState>(container, TreatmentState{}), api_(std::make_unique<ApiService>()) {
  // The task returned here is discarded; the fetch's own ticket decides whether its outcome is
  // written.
  state::scheduleMicrotask(this, [this] { fetchTreatments(); });
}

TreatmentNotifier::~TreatmentNotifier() = default;

QCoro::Task<> TreatmentNotifier::fetchTreatments() {
  // The ticket is taken before any await, so any fetch started later supersedes this one.
  const NewestFetch::Ticket fetch = fetches_.start();
  // The old list stays visible while loading; only the error is cleared.
  setState(state().copyWith(true, std::nullopt, kNoTreatmentsError));
  std::optional<std::vector<Treatment>> list;
  // This text stands whenever the status is not 200 or nothing was decoded without an exception.
  QString failure = kFetchRefused;
  try {
    const ApiResponse response = co_await api_->get(kTreatmentsPath);
    if (response.statusCode == 200) {
      list = co_await answer_worker::decodeList<Treatment>(response.body);
    }
  } catch (const std::exception& error) {
    failure = QString::fromUtf8(error.what());
  }
  // A superseded fetch drops its outcome and leaves isLoading to the newer fetch.
  if (!fetch.isNewest()) co_return;
  if (list) {
    setState(state().copyWith(false, std::move(*list)));
  } else {
    setState(state().copyWith(false, std::nullopt, failure));
  }
}

QCoro::Task<bool> TreatmentNotifier::addTreatment(Treatment treatment) {
  return sendChange([body = treatment.toJson()](ApiService& api) { return api.post(kTreatmentsPath, body); }, 201,
                    QStringLiteral("Failed to add treatment"));
}

QCoro::Task<bool> TreatmentNotifier::updateTreatment(QString id, Treatment treatment) {
  const std::optional<QString> path = pathWithId(kTreatmentsPath, id);
  if (!path) return failed();
  return sendChange([path = *path, body = treatment.toJson()](ApiService& api) { return api.put(path, body); }, 200,
                    QStringLiteral("Failed to update treatment"));
}

QCoro::Task<bool> TreatmentNotifier::deleteTreatment(QString id) {
  const std::optional<QString> path = pathWithId(kTreatmentsPath, id);
  if (!path) return failed();
  return sendChange([path = *path](ApiService& api) { return api.delete_(path); }, 200,
                    QStringLiteral("Failed to delete treatment"));
}

QCoro::Task<bool> TreatmentNotifier::sendChange(Request send, int successStatus, QString refusal) {
  // The notifier may be destroyed while the request is awaited; this lets the code return false
  // without touching freed state.
  QPointer<TreatmentNotifier> self(this);
  setState(state().copyWith(true));
  std::optional<QString> failure;
  try {
    // Only the exact status counts: for example, an add that gets 200 rather than 201 is treated
    // as refused.
    if ((co_await send(*api_)).statusCode != successStatus) failure = refusal;
  } catch (const std::exception& error) {
    failure = QString::fromUtf8(error.what());
  }
  if (!self) co_return false;
  if (failure) {
    setState(state().copyWith(false, std::nullopt, *failure));
    co_return false;
  }
  // True is returned after the re-fetch even if that fetch then fails; the fetch records its own
  // error.
  co_await fetchTreatments();
  co_return true;
}
