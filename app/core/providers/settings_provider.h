#pragma once

#include <memory>
#include <optional>

#include <QCoro/QCoroTask>
#include <nlohmann/json.hpp>

#include "core/fetch/newest_fetch.h"
#include "core/models/clinic_settings_model.h"
#include "state/state_container.h"

class ApiService;

// The clinic's details; the built-in defaults until a fetch or an update succeeds.
struct SettingsState {
  ClinicSettings settings;

  SettingsState copyWith(std::optional<ClinicSettings> settings = std::nullopt) const;
};

class SettingsNotifier : public state::StateNotifier<SettingsState> {
  Q_OBJECT
 public:
  // Starts the one fetch of the run at once, without awaiting it.
  explicit SettingsNotifier(state::Container& container);
  ~SettingsNotifier() override;

  // `settings` goes out as the JSON body; on success the answer's settings are
  // kept, and a fetch begun before they arrived no longer writes its own.
  QCoro::Task<bool> updateSettings(nlohmann::ordered_json settings);

 private:
  QCoro::Task<> _fetchSettings();

  std::unique_ptr<ApiService> api_;
  NewestFetch reads_;  // the fetch, and the updates' answers
};

inline const state::Provider<SettingsNotifier> settingsProvider{
    [](state::Container& c) { return std::make_unique<SettingsNotifier>(c); }};
