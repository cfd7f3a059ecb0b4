// An engine without application, with the secure storage plugin registered,
// so StorageService reaches the real secret service through its channel.
#pragma once

#include <QByteArray>

#include "engine_embedding.h"
#include "native_plugins.h"
#include "test_paths.h"

class HeadlessEngine {
 public:
  HeadlessEngine() {
    EngineProject project{};
    project.assets_path = assets_.constData();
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
  const QByteArray assets_ = QByteArray(test_paths::bundleDir()) + "/data/assets";
  EngineRef _engine = nullptr;
};
