#include "core/providers/report_provider.h"

#include <exception>

#include <QPointer>

#include "core/models/json_document.h"
#include "core/models/record_decoding.h"
#include "core/services/api_service.h"

namespace {

const QString kReportPath = QStringLiteral("/reports/summary");
const QString kReportFetchFailed = QStringLiteral("Failed to fetch report data");

const std::optional<QString> kNoReportError;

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
  QPointer<ReportNotifier> self(this);
  setState(state().copyWith(std::nullopt, std::nullopt, std::nullopt, kNoReportError));
  try {
    const ApiResponse response = co_await api_->get(kReportPath);
    if (!self) co_return;
    if (response.statusCode != 200) {
      setState(state().copyWith(std::nullopt, std::nullopt, std::nullopt, kReportFetchFailed));
      co_return;
    }
    const JsonDocument document(std::string_view(response.body.constData(), response.body.size()));
    const simdjson::dom::element root = document.root();
    auto stats = listFromJson<ReportSummary>(jsonMember(root, "stats"));
    auto trends = listFromJson<RevenueData>(jsonMember(root, "trends"));
    auto distribution = listFromJson<TreatmentDistribution>(jsonMember(root, "distribution"));
    setState(state().copyWith(std::move(trends), std::move(distribution), std::move(stats)));
  } catch (const std::exception& error) {
    if (self) {
      setState(state().copyWith(std::nullopt, std::nullopt, std::nullopt, QString::fromUtf8(error.what())));
    }
  }
}
