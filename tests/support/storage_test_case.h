// The storage service tests' engine, started once for the run, and the
// service under test.
#pragma once

#include <optional>

#include <QObject>

#include "core/services/storage_service.h"
#include "headless_engine.h"

class StorageTestCase : public QObject {
  Q_OBJECT

 protected:
  std::optional<HeadlessEngine> _engine;
  StorageService _storage;

  bool startEngine() {
    _engine.emplace();
    return _engine->ok();
  }
};
