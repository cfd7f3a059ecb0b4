#include "core/providers/dental_chart_provider.h"

#include <exception>

#include <QPointer>
#include <qcoro/qcorosignal.h>

#include "core/models/record_decoding.h"
#include "core/services/api_path.h"

namespace {

using json = nlohmann::ordered_json;

const QString kChartPrefix = QStringLiteral("/dental-chart/patient");
const QString kToothInfix = QStringLiteral("/tooth/");

json textList(const QStringList& texts) {
  json list = json::array();
  for (const QString& text : texts) list.push_back(text.toStdString());
  return list;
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

DentalChartNotifier::DentalChartNotifier(state::Container& container)
    : state::StateNotifier<DentalChartState>(container, DentalChartState{}) {}

QCoro::Task<> DentalChartNotifier::fetchChart(QString patientId) {
  QPointer<DentalChartNotifier> self(this);
  const std::uint64_t fetch = ++_fetchesStarted;
  setState(state().copyWith(std::nullopt, true));

  std::optional<DentalChart> chart;
  bool found = false;  // a 404 too: there is no chart yet, and a new one may be saved
  if (const std::optional<QString> path = pathWithId(kChartPrefix, patientId)) {
    try {
      const ApiResponse response = co_await _api.get(*path);
      if (!self) co_return;
      if (response.statusCode == 200) {
        chart = decodeObject<DentalChart>(std::string_view(response.body.constData(), response.body.size()));
      }
      found = response.statusCode == 200 || response.statusCode == 404;
    } catch (const std::exception&) {
      if (!self) co_return;
    }
  }
  // A later fetch, for this patient or another, owns the chart now.
  if (fetch != _fetchesStarted) co_return;
  _chartLoaded = found;
  setState(state().copyWith(chart ? std::move(*chart) : DentalChart::empty(patientId), false));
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
  setState(state().copyWith(withTeeth(current, std::move(teeth)), std::nullopt, true));

  json body = {{"condition", ToothConditionExtension::toString(update.condition).toStdString()},
               {"surfaces", textList(update.surfaces)},
               {"notes", update.notes.toStdString()},
               {"plannedTreatment", update.plannedTreatment.toStdString()}};
  co_return co_await _putInTurn(std::move(*path), std::move(body));
}

// Waits for the chart writes made before this one to have their answers, so
// the backend ends with the newest text, and a tooth update made before a
// whole-chart save never lands after it.
QCoro::Task<bool> DentalChartNotifier::_putInTurn(QString path, nlohmann::ordered_json body) {
  QPointer<DentalChartNotifier> self(this);
  const std::uint64_t ticket = _writeTicketsIssued++;
  while (_writeTicketsServed != ticket) {
    co_await qCoro(this, &DentalChartNotifier::writeFinished);
    if (!self) co_return false;
  }
  bool ok = false;
  try {
    const ApiResponse response = co_await _api.put(path, std::move(body));
    ok = response.statusCode == 200;
  } catch (const std::exception&) {
    ok = false;
  }
  if (!self) co_return false;
  ++_writeTicketsServed;
  setState(state().copyWith(std::nullopt, std::nullopt, false));
  emit writeFinished();
  co_return ok;
}

QCoro::Task<bool> DentalChartNotifier::saveEntireChart() {
  if (!state().chart || !_chartLoaded) co_return false;
  const std::optional<QString> path = pathWithId(kChartPrefix, state().chart->patientId());
  if (!path) co_return false;
  json body = state().chart->toJson();
  setState(state().copyWith(std::nullopt, std::nullopt, true));
  co_return co_await _putInTurn(*path, std::move(body));
}

QCoro::Task<bool> DentalChartNotifier::resetToHealthy() {
  if (!state().chart) co_return false;
  std::vector<ToothRecord> teeth;
  teeth.reserve(32);
  for (int number = 1; number <= 32; ++number) teeth.push_back(ToothRecord::defaultTooth(number));
  setState(state().copyWith(withTeeth(*state().chart, std::move(teeth))));
  QCoro::Task<bool> save = saveEntireChart();
  co_return co_await std::move(save);
}
