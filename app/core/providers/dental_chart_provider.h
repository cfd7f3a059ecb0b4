#pragma once

#include <array>
#include <coroutine>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include <QString>
#include <QStringList>
#include <QCoro/QCoroTask>
#include <nlohmann/json.hpp>

#include "core/fetch/newest_fetch.h"
#include "core/models/dental_chart_model.h"
#include "state/state_container.h"

class ApiService;

// The chart of the patient whose chart screen is open, the selected tooth and
// the flags of a running load or save.
struct DentalChartState {
  std::optional<DentalChart> chart;
  bool isLoading = false;
  bool isSaving = false;
  std::optional<std::int64_t> selectedToothNumber;  // 1 to 32

  // The chart's record for the selected number; none without a chart or a selection.
  std::optional<ToothRecord> selectedTooth() const;

  // Omitted arguments keep theirs (so the selection can change but not be cleared).
  DentalChartState copyWith(std::optional<DentalChart> chart = std::nullopt,
                            std::optional<bool> isLoading = std::nullopt, std::optional<bool> isSaving = std::nullopt,
                            std::optional<std::int64_t> selectedToothNumber = std::nullopt) const;
};

// One tooth's new diagnosis, e.g.
//   updateToothCondition({.toothNumber = 5, .condition = ToothCondition::cavity, .surfaces = {"O"}})
struct ToothUpdate {
  std::int64_t toothNumber = 0;
  ToothCondition condition = ToothCondition::healthy;
  QStringList surfaces;
  QString notes;
  QString plannedTreatment;
  // When set, the update is refused unless the held chart is this patient's,
  // so an edit made on one patient's screen never lands in another's chart.
  QString patientId;
};

class DentalChartNotifier : public state::StateNotifier<DentalChartState> {
  Q_OBJECT
 public:
  // Fetches nothing: the chart screen asks for its patient's chart.
  explicit DentalChartNotifier(state::Container& container);
  // Writes still waiting for their turn end with false, on a later turn of
  // the event loop.
  ~DentalChartNotifier() override;

  // Keeps the previous chart until the answer (read on the answer worker); a
  // failed fetch, or a chart naming another patient (or naming none), shows
  // 32 healthy teeth for the patient. A chart that leaves the patient out is
  // the patient's.
  // Only the answer to the fetch started last is shown, whichever patient the
  // earlier ones were for. A tooth edited after the fetch began, or whose
  // write had no answer yet then, keeps its edited record: the answer may
  // predate that write, and saving it would put the old tooth back.
  QCoro::Task<> fetchChart(QString patientId);
  void selectTooth(std::int64_t toothNumber);
  // Shows the change at once, then sends it. Tooth updates and whole-chart
  // saves go out one after another in the order made; isSaving stays set
  // until the last of them has its answer. False without a chart or on a
  // refused request (the change stays shown).
  QCoro::Task<bool> updateToothCondition(ToothUpdate update);
  // Sends the chart as it is now, once the writes made before it have had
  // their answers. False without a chart, and for the stand-in of a failed
  // fetch (which would overwrite the stored chart with healthy teeth).
  QCoro::Task<bool> saveEntireChart();
  // 32 healthy teeth, general notes kept, then saved in the background, in
  // turn after the writes already queued; the task gives the save's result
  // (callers may drop it). Always sends once it changed the chart. False, with
  // nothing changed, without a chart or when the chart's stored notes are
  // unknown (a failed first fetch).
  QCoro::Task<bool> resetToHealthy();

  // False while the held chart stands in for a fetch that failed (other than
  // "no such chart"): such a chart is never saved whole.
  bool isChartLoaded() const { return chartLoaded_; }

 private:
  class WriteTurn;
  // `edit`: the newest tooth edit whose value this write carries.
  QCoro::Task<bool> putInTurn(QString path, nlohmann::ordered_json body, std::uint64_t edit);
  QCoro::Task<bool> writeWholeChart();
  void markEdited(std::int64_t toothNumber, std::uint64_t edit);

  std::unique_ptr<ApiService> api_;
  NewestFetch fetches_;
  bool chartLoaded_ = false;
  // The held chart's identifier and general notes are the stored ones: it was
  // read, it is new (404), or it stands in for a failed re-fetch of a chart
  // that was read. A reset writes them back, so it needs them.
  bool notesKnown_ = false;
  std::uint64_t writeTicketsIssued_ = 0;
  std::uint64_t writeTicketsServed_ = 0;
  std::vector<std::coroutine_handle<>> writesWaiting_;  // resumed each time a write has its answer
  std::uint64_t editsMade_ = 0;
  std::uint64_t editsAnswered_ = 0;            // every write carrying an edit up to this one has its answer
  std::array<std::uint64_t, 32> toothEdit_{};  // per tooth 1-32: its newest edit
};

inline const state::Provider<DentalChartNotifier> dentalChartProvider{
    [](state::Container& c) { return std::make_unique<DentalChartNotifier>(c); }};
