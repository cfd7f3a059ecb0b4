#include "engine.h"

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QFontDatabase>
#include <QLibrary>
#include <QtDebug>

#include "messenger.h"
#include "view_controller.h"

namespace {

std::vector<Engine*>& liveEngines() {
  static std::vector<Engine*> engines;
  return engines;
}

QFileInfo program() { return QFileInfo(QFile::symLinkTarget(QStringLiteral("/proc/self/exe"))); }

// The toolkit keeps pointers to argc and argv for its whole life, and the
// application object outlives any single engine (a host may make another), so
// both are process-wide and never freed.
void ensureApplication() {
  if (QCoreApplication::instance() != nullptr) return;
  static std::string name = program().fileName().toStdString();
  static char* argv[] = {name.data(), nullptr};
  static int argc = 1;
  new QApplication(argc, argv);
}

}  // namespace

QString Engine::resolvePath(const char* path) {
  if (path == nullptr || *path == '\0') return {};
  const QString text = QString::fromUtf8(path);
  if (QDir::isAbsolutePath(text)) return QDir::cleanPath(text);
  return QDir::cleanPath(program().absolutePath() + QLatin1Char('/') + text);
}

std::unique_ptr<Engine> Engine::create(const EngineProject& project) {
  ensureApplication();
  std::unique_ptr<Engine> engine(new Engine);
  engine->assetsPath_ = resolvePath(project.assets_path);
  // The ICU data file is not read: the toolkit carries its own.
  for (int i = 0; i < project.entrypoint_argc; ++i) {
    const char* argument = project.entrypoint_argv ? project.entrypoint_argv[i] : nullptr;
    engine->arguments_.emplace_back(argument ? argument : "");
  }

  if (project.app_library_path != nullptr) {
    // Never unloaded (QLibrary's destructor leaves it loaded): the
    // application's objects and queued work may outlive the engine.
    const QString path = resolvePath(project.app_library_path);
    QLibrary library(path);
#if !defined(__SANITIZE_ADDRESS__)  // the sanitizer's runtime refuses such libraries
    // The library and what it links look up their symbols among themselves
    // first: most of them are their own, and each such lookup otherwise
    // passes every library of the program before it reaches them.
    library.setLoadHints(QLibrary::DeepBindHint);
#endif
    if (!library.load()) {
      qWarning("engine: cannot load %s: %s", qPrintable(path), qPrintable(library.errorString()));
      return nullptr;
    }
    const std::string name =
        (project.entrypoint && *project.entrypoint) ? std::string(project.entrypoint) : std::string("main");
    const std::string symbol = "engine_entrypoint_" + name;
    engine->entry_ = reinterpret_cast<Entry>(library.resolve(symbol.c_str()));
    if (engine->entry_ == nullptr) {
      qWarning("engine: %s has no entry %s", qPrintable(path), symbol.c_str());
      return nullptr;
    }
  }

  // With an application, the view's first frame is the start's progress page,
  // which draws no text, and loading fontconfig is a large part of a start:
  // the view registers the fonts once that frame is on screen. Without one,
  // whoever builds widgets next measures text with them.
  if (project.app_library_path == nullptr) registerFonts(engine->assetsPath_);
  liveEngines().push_back(engine.get());
  return engine;
}

Engine::~Engine() {
  for (const auto& [name, registrar] : registrars_) {
    Messenger::instance().removeHandlersOf(registrar.get());
  }
  delete headlessRoot_.data();
  std::erase(liveEngines(), this);
}

Engine* Engine::current() {
  auto& engines = liveEngines();
  return engines.empty() ? nullptr : engines.back();
}

void Engine::registerFonts(const QString& assetsPath) {
  // Once a process per folder: the font database is the process's.
  static QStringList registered;
  if (assetsPath.isEmpty() || registered.contains(assetsPath)) return;
  registered.append(assetsPath);
  // Name filters would go through QRegularExpression, whose compiler costs
  // about half a MiB of resident memory at start; the endings are checked here.
  QDirIterator files(assetsPath + QStringLiteral("/fonts"), QDir::Files, QDirIterator::Subdirectories);
  while (files.hasNext()) {
    const QString file = files.next();
    const bool isFont = file.endsWith(QLatin1String(".ttf"), Qt::CaseInsensitive) ||
                        file.endsWith(QLatin1String(".otf"), Qt::CaseInsensitive) ||
                        file.endsWith(QLatin1String(".ttc"), Qt::CaseInsensitive);
    if (!isFont) continue;
    if (QFontDatabase::addApplicationFont(file) < 0) {
      qWarning("engine: font %s could not be registered", qPrintable(file));
    }
  }
}

void Engine::runEntry() {
  if (entry_ == nullptr) return;
  std::vector<const char*> argv;
  for (const auto& argument : arguments_) argv.push_back(argument.c_str());
  argv.push_back(nullptr);
  entry_(static_cast<int>(arguments_.size()), argv.data());
}

void Engine::keepRoot(QWidget* root) {
  if (headlessRoot_ && headlessRoot_ != root) delete headlessRoot_.data();
  headlessRoot_ = root;
}

EnginePluginRegistrarRef Engine::registrar(const char* pluginName) {
  const std::string name = pluginName ? pluginName : "";
  auto& slot = registrars_[name];
  if (!slot) slot = std::make_unique<EnginePluginRegistrarOpaque>(EnginePluginRegistrarOpaque{name});
  return slot.get();
}

void Engine::addNextFrameCallback(EngineNextFrameCallback callback, void* userData) {
  if (callback == nullptr) return;
  nextFrame_.emplace_back(callback, userData);
  if (controller_ != nullptr) controller_->requestFrame();
}

const QEvent::Type Engine::kFrameDrawnEvent = static_cast<QEvent::Type>(QEvent::registerEventType());

// Ahead of the application's own queued work, so a window waiting for the
// first frame shows as soon as that frame exists.
void Engine::frameDrawn() {
  if (nextFrame_.empty() || frameScheduled_) return;
  frameScheduled_ = true;
  QCoreApplication::postEvent(&frameEvents_, new QEvent(kFrameDrawnEvent), Qt::HighEventPriority);
}

void Engine::runNextFrameCallbacks() {
  frameScheduled_ = false;
  auto callbacks = std::exchange(nextFrame_, {});
  for (const auto& [callback, userData] : callbacks) callback(userData);
}

bool Engine::FrameEvents::event(QEvent* event) {
  if (event->type() != kFrameDrawnEvent) return QObject::event(event);
  engine_->runNextFrameCallbacks();
  return true;
}
