// One engine: the resolved project paths, the loaded application library and
// its entry, the plugin registrars and the pending next-frame callbacks.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <QEvent>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>

#include "engine_embedding.h"

class ViewController;

struct EnginePluginRegistrarOpaque {
  std::string pluginName;
};

class Engine {
 public:
  using Entry = void (*)(int argc, const char** argv);

  // Null when the application library or its entry cannot be found.
  static std::unique_ptr<Engine> create(const EngineProject& project);
  ~Engine();

  // The engine that runApp and assetPath refer to: the newest one alive.
  static Engine* current();
  // A project path made absolute against the running program's folder.
  static QString resolvePath(const char* path);

  const QString& assetsPath() const { return assetsPath_; }
  void runEntry();

  ViewController* controller() const { return controller_; }
  void setController(ViewController* controller) { controller_ = controller; }

  // The root of a headless engine (no view) is kept here.
  void keepRoot(QWidget* root);

  EnginePluginRegistrarRef registrar(const char* pluginName);

  void addNextFrameCallback(EngineNextFrameCallback callback, void* userData);
  bool hasNextFrameCallbacks() const { return !nextFrame_.empty(); }
  // Runs the waiting callbacks later on the user-interface thread (after the
  // paint that is under way has been flushed).
  void frameDrawn();
  static const QEvent::Type kFrameDrawnEvent;

  // The fonts under `assetsPath`/fonts, once a process.
  static void registerFonts(const QString& assetsPath);

 private:
  Engine() = default;
  void runNextFrameCallbacks();

  QString assetsPath_;
  Entry entry_ = nullptr;
  std::vector<std::string> arguments_;
  ViewController* controller_ = nullptr;
  QPointer<QWidget> headlessRoot_;
  std::map<std::string, std::unique_ptr<EnginePluginRegistrarOpaque>> registrars_;
  std::vector<std::pair<EngineNextFrameCallback, void*>> nextFrame_;
  bool frameScheduled_ = false;
  // Receives the posted "frame drawn" event; it goes with the engine, and so
  // does an event still waiting for it.
  class FrameEvents : public QObject {
   public:
    explicit FrameEvents(Engine* engine) : engine_(engine) {}
    bool event(QEvent* event) override;

   private:
    Engine* engine_;
  };
  FrameEvents frameEvents_{this};
};
