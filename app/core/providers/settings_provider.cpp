#include "core/providers/settings_provider.h"

#include <exception>

#include <QDebug>
#include <QPointer>

#include "core/models/json_document.h"
#include "core/models/record_decoding.h"
#include "core/services/api_service.h"

namespace {

const QString kSettingsPath = QStringLiteral("/settings");

// The answer's "settings" member, or the whole answer when it has none.
ClinicSettings readUpdated(const QByteArray& body) {
  const JsonDocument document(std::string_view(body.constData(), body.size()));
  const std::optional<simdjson::dom::element> member = jsonMember(document.root(), "settings");
  return ClinicSettings::fromJson(member ? *member : document.root());
}

}  // namespace

SettingsState SettingsState::copyWith(std::optional<ClinicSettings> settings) const {
  SettingsState next = *this;
  if (settings) next.settings = std::move(*settings);
  return next;
}

SettingsNotifier::SettingsNotifier(state::Container& container)
    : state::StateNotifier<SettingsState>(container, SettingsState{}), api_(std::make_unique<ApiService>()) {
  _fetchSettings();
}

SettingsNotifier::~SettingsNotifier() = default;

QCoro::Task<> SettingsNotifier::_fetchSettings() {
  QPointer<SettingsNotifier> self(this);
  try {
    const ApiResponse response = co_await api_->get(kSettingsPath);
    if (!self || response.statusCode != 200) co_return;
    setState(state().copyWith(
        decodeObject<ClinicSettings>(std::string_view(response.body.constData(), response.body.size()))));
  } catch (const std::exception& error) {
    qDebug().noquote() << "Error fetching settings: " + QString::fromUtf8(error.what());
  }
}

QCoro::Task<bool> SettingsNotifier::updateSettings(nlohmann::ordered_json settings) {
  QPointer<SettingsNotifier> self(this);
  try {
    const ApiResponse response = co_await api_->put(kSettingsPath, std::move(settings));
    if (!self || response.statusCode != 200) co_return false;
    setState(state().copyWith(readUpdated(response.body)));
    co_return true;
  } catch (const std::exception& error) {
    qDebug().noquote() << "Error updating settings: " + QString::fromUtf8(error.what());
    co_return false;
  }
}
