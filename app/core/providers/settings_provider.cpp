/*
 * Holds the clinic settings, fetched at construction and replaced by the backend's answer after an
 * update. Both paths share reads_. A fetch writes only if it is still the newest, and a successful
 * update starts a fresh ticket, so a fetch that was under way cannot overwrite the saved settings.
 * Failures are logged and leave the state unchanged.
 */
#include "core/providers/settings_provider.h"

#include <exception>

#include <QDebug>
#include <QPointer>

#include "core/models/json_document.h"
#include "core/models/record_decoding.h"
#include "core/services/answer_worker.h"
#include "core/services/api_service.h"

namespace {

const QString kSettingsPath = QStringLiteral("/settings");

// The answer's "settings" member, or the whole answer when it has none.
ClinicSettings readUpdated(const QByteArray& body) {
  const JsonDocument document(std::string_view(body.constData(), body.size()));
  const std::optional<simdjson::dom::element> member = jsonMember(document.root(), "settings");
  // E.g. {"settings": {...}} yields the inner object, while a bare settings object is read as it
  // is.
  return ClinicSettings::fromJson(member ? *member : document.root());
}

// Not a coroutine: the job's lambda stays out of the awaiting frame.
QCoro::Task<ClinicSettings> updatedOffThread(QByteArray body) {
  return answer_worker::run<ClinicSettings>([body = std::move(body)] { return readUpdated(body); });
}

}  // namespace

SettingsState SettingsState::copyWith(std::optional<ClinicSettings> settings) const {
  SettingsState next = *this;
  if (settings) next.settings = std::move(*settings);
  return next;
}

SettingsNotifier::SettingsNotifier(state::Container& container)
    : state::StateNotifier<SettingsState>(container, SettingsState{}), api_(std::make_unique<ApiService>()) {
  // Called directly rather than queued, and its task is not awaited.
  _fetchSettings();
}

SettingsNotifier::~SettingsNotifier() = default;

QCoro::Task<> SettingsNotifier::_fetchSettings() {
  const NewestFetch::Ticket fetch = reads_.start();
  try {
    const ApiResponse response = co_await api_->get(kSettingsPath);
    // A non-200 answer keeps the current settings without logging.
    if (!fetch.isNewest() || response.statusCode != 200) co_return;
    ClinicSettings settings = co_await answer_worker::decodeObject<ClinicSettings>(response.body);
    if (fetch.isNewest()) setState(state().copyWith(std::move(settings)));
  } catch (const std::exception& error) {
    qDebug().noquote() << "Error fetching settings: " + QString::fromUtf8(error.what());
  }
}

QCoro::Task<bool> SettingsNotifier::updateSettings(nlohmann::ordered_json settings) {
  QPointer<SettingsNotifier> self(this);
  try {
    const ApiResponse response = co_await api_->put(kSettingsPath, std::move(settings));
    // self turns null if the notifier is destroyed during the request.
    if (!self || response.statusCode != 200) co_return false;
    ClinicSettings updated = co_await updatedOffThread(response.body);
    if (!self) co_return false;
    // Invalidates any fetch still waiting, since its answer may predate this update.
    reads_.start();
    setState(state().copyWith(std::move(updated)));
    co_return true;
  } catch (const std::exception& error) {
    qDebug().noquote() << "Error updating settings: " + QString::fromUtf8(error.what());
    co_return false;
  }
}
