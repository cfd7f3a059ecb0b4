// A headless engine (no application library) for plugin tests: the channels
// work, plugins register through its registrars, and its assets are wherever
// the test says.
#pragma once

#include <QString>
#include <QTest>
#include <qcoro/qcorotask.h>

#include "engine_app.h"
#include "engine_embedding.h"

// JSON as text, for comparisons that print readably.
inline QString jsonText(const nlohmann::ordered_json& value) { return QString::fromStdString(value.dump()); }

class PluginTestEngine {
 public:
  explicit PluginTestEngine(const QString& assets = {}) : assets_(assets.toUtf8()) {
    EngineProject project{};
    project.assets_path = assets_.isEmpty() ? nullptr : assets_.constData();
    engine_ = EngineCreate(&project);
  }
  ~PluginTestEngine() { EngineDestroy(engine_); }
  PluginTestEngine(const PluginTestEngine&) = delete;
  PluginTestEngine& operator=(const PluginTestEngine&) = delete;

  bool ok() const { return engine_ != nullptr; }
  EnginePluginRegistrarRef registrar(const char* name) { return EngineGetPluginRegistrar(engine_, name); }

  // Calls a channel and waits (running the event loop) for its answer.
  static engine::MethodResult call(const char* channel, const char* method,
                                   nlohmann::ordered_json arguments = nullptr) {
    return QCoro::waitFor(engine::invoke(channel, method, std::move(arguments)));
  }

 private:
  QByteArray assets_;
  EngineRef engine_ = nullptr;
};
