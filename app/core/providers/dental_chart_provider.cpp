#include "core/providers/dental_chart_provider.h"

#include <algorithm>
#include <exception>
#include <utility>

#include <QCoreApplication>
#include <QPointer>

#include "core/models/json_document.h"
#include "core/models/record_decoding.h"
#include "core/services/answer_worker.h"
#include "core/services/api_path.h"
#include "core/services/api_service.h"

namespace {

using json = nlohmann::ordered_json;

const QString kChartPrefix = QStringLiteral("/dental-chart/patient");
const QString kToothInfix = QStringLiteral("/tooth/");

json textList(const QStringList& texts) {
  json list = json::array();
  for (const QString& text : texts) list.push_back(text.toStdString());
  return list;
}

// The answer's chart when it is `patientId`'s. A chart (it has teeth) that
// leaves the patient out is the one asked for; one naming another patient,
// or naming none (empty, null), is no answer for this one, nor is an object
// with neither patient nor teeth: saved whole, it would overwrite the stored
// chart with healthy teeth.
std::optional<DentalChart> chartOf(const QByteArray& body, const QString& patientId) {
  const JsonDocument document(std::string_view(body.constData(), static_cast<size_t>(body.size())));
  DentalChart chart = DentalChart::fromJson(document.root());
  const bool named = document.root().at_key("patientId").error() != simdjson::NO_SUCH_FIELD;
  if (!named) {
    if (!jsonMember(document.root(), "teeth")) return std::nullopt;
    return DentalChart(DentalChart::Fields{chart.id(), patientId, chart.teeth(), chart.generalNotes()});
  }
  if (chart.patientId() != patientId) return std::nullopt;
  return chart;
}

// Not a coroutine: the job's lambda stays out of the awaiting frame.
QCoro::Task<std::optional<DentalChart>> chartOffThread(QByteArray body, QString patientId) {
  return answer_worker::run<std::optional<DentalChart>>(
      [body = std::move(body), patientId = std::move(patientId)] { return chartOf(body, patientId); });
}

DentalChart withTeeth(const DentalChart& chart, std::vector<ToothRecord> teeth) {
  return DentalChart(DentalChart::Fields{chart.id(), chart.patientId(), std::move(teeth), chart.generalNotes()});
}

}  // namespace

std::optional<ToothRecord> DentalChartState::selectedTooth() const {
  if (!selectedToothNumber || !chart) return std::nullopt;
  return chart->getTooth(*selectedToothNumber);
}

DentalChartState DentalChartState::copyWith(std::optional<DentalChart> chart, std::optional<bool> isLoading,
                                            std::optional<bool> isSaving,
                                            std::optional<std::int64_t> selectedToothNumber) const {
  DentalChartState next = *this;
  if (chart) next.chart = std::move(*chart);
  if (isLoading) next.isLoading = *isLoading;
  if (isSaving) next.isSaving = *isSaving;
  if (selectedToothNumber) next.selectedToothNumber = *selectedToothNumber;
  return next;
}

// Suspends a queued write until a write has had its answer, or the holder ends.
class DentalChartNotifier::WriteTurn {
 public:
  explicit WriteTurn(std::vector<std::coroutine_handle<>>& waiting) : waiting_(waiting) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<> handle) { waiting_.push_back(handle); }
  void await_resume() const noexcept {}

 private:
  std::vector<std::coroutine_handle<>>& waiting_;
};

DentalChartNotifier::DentalChartNotifier(state::Container& container)
    : state::StateNotifier<DentalChartState>(container, DentalChartState{}), api_(std::make_unique<ApiService>()) {}

DentalChartNotifier::~DentalChartNotifier() {
  // Not resumed here: the write and the screen's task awaiting it would run
  // inside this destructor, with the container half torn down. Once resumed,
  // each finds its holder gone and gives false.
  QCoreApplication* app = QCoreApplication::instance();
  if (!app) return;
  for (std::coroutine_handle<> waiting : std::exchange(writesWaiting_, {})) {
    QMetaObject::invokeMethod(
        app, [waiting] { waiting.resume(); }, Qt::QueuedConnection);
  }
}

QCoro::Task<> DentalChartNotifier::fetchChart(QString patientId) {
  // A later fetch, for this patient or another, owns the chart.
  const NewestFetch::Ticket fetch = fetches_.start();
  // Edits up to this one are on the backend (or were refused) before the
  // request goes; the answer may lack any later one.
  const std::uint64_t settled = editsAnswered_;
  setState(state().copyWith(std::nullopt, true));

  std::optional<DentalChart> chart;
  bool found = false;  // a 404 too: there is no chart yet, and a new one may be saved
  if (const std::optional<QString> path = pathWithId(kChartPrefix, patientId)) {
    try {
      const ApiResponse response = co_await api_->get(*path);
      if (!fetch.isNewest()) co_return;
      if (response.statusCode == 200) {
        chart = co_await chartOffThread(response.body, patientId);
        found = chart.has_value();
      } else {
        found = response.statusCode == 404;
      }
    } catch (const std::exception&) {
      // Shown as a stand-in below.
    }
  }
  if (!fetch.isNewest()) co_return;
  const std::optional<DentalChart>& held = state().chart;
  const bool sameChart = held && held->patientId() == patientId;
  DentalChart next = chart ? std::move(*chart) : DentalChart::empty(patientId);
  bool notesKnown = found;
  if (!found && sameChart && notesKnown_) {
    // The stand-in keeps what was read of this chart besides its teeth, so a
    // reset confirmed before the failure still writes the stored notes back.
    next = DentalChart(DentalChart::Fields{held->id(), patientId, next.teeth(), held->generalNotes()});
    notesKnown = true;
  }
  if (sameChart) {
    std::vector<ToothRecord> teeth = next.teeth();
    for (ToothRecord& tooth : teeth) {
      const std::int64_t n = tooth.toothNumber();
      if (n >= 1 && n <= 32 && toothEdit_[std::size_t(n - 1)] > settled) tooth = held->getTooth(n);
    }
    next = withTeeth(next, std::move(teeth));
  }
  chartLoaded_ = found;
  notesKnown_ = notesKnown;
  setState(state().copyWith(std::move(next), false));
}

void DentalChartNotifier::selectTooth(std::int64_t toothNumber) {
  setState(state().copyWith(std::nullopt, std::nullopt, std::nullopt, toothNumber));
}

QCoro::Task<bool> DentalChartNotifier::updateToothCondition(ToothUpdate update) {
  if (!state().chart) co_return false;
  const DentalChart& current = *state().chart;
  if (!update.patientId.isEmpty() && current.patientId() != update.patientId) co_return false;
  const QString suffix = kToothInfix + QString::number(update.toothNumber);
  std::optional<QString> path = pathWithId(kChartPrefix, current.patientId(), suffix);
  if (!path) co_return false;

  std::vector<ToothRecord> teeth = current.teeth();
  for (ToothRecord& tooth : teeth) {
    if (tooth.toothNumber() == update.toothNumber) {
      tooth = tooth.copyWith(update.condition, update.surfaces, update.notes, update.plannedTreatment);
    }
  }
  const std::uint64_t edit = ++editsMade_;
  markEdited(update.toothNumber, edit);
  setState(state().copyWith(withTeeth(current, std::move(teeth)), std::nullopt, true));

  json body = {{"condition", ToothConditionExtension::toString(update.condition).toStdString()},
               {"surfaces", textList(update.surfaces)},
               {"notes", update.notes.toStdString()},
               {"plannedTreatment", update.plannedTreatment.toStdString()}};
  co_return co_await putInTurn(std::move(*path), std::move(body), edit);
}

void DentalChartNotifier::markEdited(std::int64_t toothNumber, std::uint64_t edit) {
  if (toothNumber >= 1 && toothNumber <= 32) toothEdit_[std::size_t(toothNumber - 1)] = edit;
}

// Waits for the chart writes made before this one to have their answers, so
// the backend ends with the newest text, and a tooth update made before a
// whole-chart save never lands after it.
QCoro::Task<bool> DentalChartNotifier::putInTurn(QString path, nlohmann::ordered_json body, std::uint64_t edit) {
  QPointer<DentalChartNotifier> self(this);
  const std::uint64_t ticket = writeTicketsIssued_++;
  while (writeTicketsServed_ != ticket) {
    WriteTurn turn(writesWaiting_);  // named: see answer_worker::Job
    co_await turn;
    if (!self) co_return false;
  }
  bool ok = false;
  try {
    const ApiResponse response = co_await api_->put(path, std::move(body));
    ok = response.statusCode == 200;
  } catch (const std::exception&) {
    ok = false;
  }
  if (!self) co_return false;
  ++writeTicketsServed_;
  editsAnswered_ = std::max(editsAnswered_, edit);
  // Busy until the queue is empty, so "Save Chart" never turns pressable between queued writes.
  if (writeTicketsServed_ == writeTicketsIssued_) setState(state().copyWith(std::nullopt, std::nullopt, false));
  // The next in turn goes; the others wait again. Kept in this frame: a
  // resumed write may end the holder.
  const std::vector<std::coroutine_handle<>> woken = std::exchange(writesWaiting_, {});
  for (std::coroutine_handle<> waiting : woken) waiting.resume();
  co_return ok;
}

QCoro::Task<bool> DentalChartNotifier::saveEntireChart() {
  if (!state().chart || !chartLoaded_) co_return false;
  co_return co_await writeWholeChart();
}

// Takes its place in the write queue before it first waits, so it goes out
// after every write made before it.
QCoro::Task<bool> DentalChartNotifier::writeWholeChart() {
  const std::optional<QString> path = pathWithId(kChartPrefix, state().chart->patientId());
  if (!path) co_return false;
  json body = state().chart->toJson();
  setState(state().copyWith(std::nullopt, std::nullopt, true));
  co_return co_await putInTurn(*path, std::move(body), editsMade_);
}

QCoro::Task<bool> DentalChartNotifier::resetToHealthy() {
  // Checked before the teeth change: a reset is never shown without being sent.
  if (!state().chart || !notesKnown_ || !pathWithId(kChartPrefix, state().chart->patientId())) co_return false;
  std::vector<ToothRecord> teeth;
  teeth.reserve(32);
  for (int number = 1; number <= 32; ++number) teeth.push_back(ToothRecord::defaultTooth(number));
  const std::uint64_t edit = ++editsMade_;
  toothEdit_.fill(edit);
  setState(state().copyWith(withTeeth(*state().chart, std::move(teeth))));
  co_return co_await writeWholeChart();
}
