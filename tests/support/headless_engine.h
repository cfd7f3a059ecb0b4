// An engine without application, with the secure storage plugin registered,
// so StorageService reaches the real secret service through its channel.
#pragma once

#include "engine_embedding.h"
#include "native_plugins.h"

class HeadlessEngine {
 public:
  HeadlessEngine() {
    EngineProject project{};
    project.assets_path = TORAVIN_BUNDLE_DIR "/data/assets";
    project.app_library_path = nullptr;
    _engine = EngineCreate(&project);
    if (_engine) {
      SecureStoragePluginRegisterWithRegistrar(EngineGetPluginRegistrar(_engine, SECURE_STORAGE_PLUGIN_NAME));
    }
  }
  ~HeadlessEngine() {
    if (_engine) EngineDestroy(_engine);
  }
  HeadlessEngine(const HeadlessEngine&) = delete;
  HeadlessEngine& operator=(const HeadlessEngine&) = delete;

  bool ok() const { return _engine != nullptr; }

 private:
  EngineRef _engine = nullptr;
};
