/*
 * Loads the backend's report summary, made of trend, distribution and stats lists, and keeps it
 * with the last failure's message. The constructor queues fetchReports. Each fetch clears the
 * error, keeps the old lists while waiting, and parses a 200 answer on the answer worker through
 * reportOffThread and readReport. NewestFetch tickets are checked after both awaits, so only the
 * latest fetch writes its lists or its error.
 */
#include "core/providers/report_provider.h"

#include <exception>

#include "core/models/json_document.h"
#include "core/models/record_decoding.h"
#include "core/services/answer_worker.h"
#include "core/services/api_service.h"

namespace {

const QString kReportPath = QStringLiteral("/reports/summary");
const QString kReportFetchFailed = QStringLiteral("Failed to fetch report data");

// An empty inner optional: given as copyWith's error it clears the message.
const std::optional<QString> kNoReportError;

// The three lists of a report answer; one that cannot be read fails them all.
ReportState readReport(const QByteArray& body) {
  const JsonDocument document(std::string_view(body.constData(), body.size()));
  const simdjson::dom::element root = document.root();
  ReportState read;
  read.stats = listFromJson<ReportSummary>(jsonMember(root, "stats"));
  read.trends = listFromJson<RevenueData>(jsonMember(root, "trends"));
  read.distribution = listFromJson<TreatmentDistribution>(jsonMember(root, "distribution"));
  return read;
}

// Not a coroutine: the job's lambda stays out of the awaiting frame.
QCoro::Task<ReportState> reportOffThread(QByteArray body) {
  // The body is moved into the lambda, so the job reads its own copy and holds no reference into
  // the caller.
  return answer_worker::run<ReportState>([body = std::move(body)] { return readReport(body); });
}

}  // namespace

ReportState ReportState::copyWith(std::optional<std::vector<RevenueData>> trends,
                                  std::optional<std::vector<TreatmentDistribution>> distribution,
                                  std::optional<std::vector<ReportSummary>> stats,
                                  std::optional<std::optional<QString>> error) const {
  ReportState next = *this;
  if (trends) next.trends = std::move(*trends);
  if (distribution) next.distribution = std::move(*distribution);
  if (stats) next.stats = std::move(*stats);
  if (error) next.error = std::move(*error);
  return next;
}

ReportNotifier::ReportNotifier(state::Container& container)
    : state::StateNotifier<ReportState>(container, ReportState{}), api_(std::make_unique<ApiService>()) {
  state::scheduleMicrotask(this, [this] { fetchReports(); });
}

ReportNotifier::~ReportNotifier() = default;

QCoro::Task<> ReportNotifier::fetchReports() {
  const NewestFetch::Ticket fetch = fetches_.start();
  setState(state().copyWith(std::nullopt, std::nullopt, std::nullopt, kNoReportError));
  try {
    const ApiResponse response = co_await api_->get(kReportPath);
    if (!fetch.isNewest()) co_return;
    if (response.statusCode != 200) {
      setState(state().copyWith(std::nullopt, std::nullopt, std::nullopt, kReportFetchFailed));
      co_return;
    }
    ReportState read = co_await reportOffThread(response.body);
    // Checked again, because a newer fetch may have started while the report was being read.
    if (!fetch.isNewest()) co_return;
    // The three lists are set together, and the error stays as cleared at the start of the fetch.
    setState(state().copyWith(std::move(read.trends), std::move(read.distribution), std::move(read.stats)));
  } catch (const std::exception& error) {
    if (fetch.isNewest()) {
      // An exception caught here becomes the error message, and the lists keep their previous
      // values.
      setState(state().copyWith(std::nullopt, std::nullopt, std::nullopt, QString::fromUtf8(error.what())));
    }
  }
}
