// The C embedding interface, over Engine, ViewController and HostWindow.
#include "engine_embedding.h"

#include <QApplication>
#include <nlohmann/json.hpp>

#include "engine.h"
#include "engine_view.h"
#include "host_window.h"
#include "messenger.h"
#include "view_controller.h"

namespace {

// Each handle is the C++ object's address cast to an opaque type, so a handle must come from the
// matching create call.
Engine* asEngine(EngineRef engine) { return reinterpret_cast<Engine*>(engine); }
EngineRef asRef(Engine* engine) { return reinterpret_cast<EngineRef>(engine); }
ViewController* asController(EngineViewControllerRef controller) {
  return reinterpret_cast<ViewController*>(controller);
}
EngineView* asView(EngineViewRef view) { return reinterpret_cast<EngineView*>(view); }

}  // namespace

extern "C" {

// Ownership passes to the caller as a raw pointer; a null result from Engine::create becomes a
// null handle.
EngineRef EngineCreate(const EngineProject* project) {
  if (project == nullptr) return nullptr;
  return asRef(Engine::create(*project).release());
}

// Returns false while a controller still owns the engine, since that controller deletes it itself.
bool EngineDestroy(EngineRef engine) {
  Engine* target = asEngine(engine);
  if (target == nullptr || target->controller() != nullptr) return false;
  delete target;
  return true;
}

// The engine is owned first, so each early return destroys it, as the header promises. The one
// exception is an engine already owned by another controller, which is released untouched. A size
// of 0 or less therefore destroys an unowned engine.
EngineViewControllerRef EngineViewControllerCreate(int width, int height, EngineRef engine) {
  std::unique_ptr<Engine> owned(asEngine(engine));
  if (!owned || owned->controller() != nullptr || width <= 0 || height <= 0) {
    // Not ours to destroy when another controller already owns it.
    if (owned && owned->controller() != nullptr) owned.release();
    return nullptr;
  }
  auto* controller = new ViewController(width, height, std::move(owned));
  // The application's entry runs only after the controller and its view have been built.
  controller->engine()->runEntry();
  return reinterpret_cast<EngineViewControllerRef>(controller);
}

void EngineViewControllerDestroy(EngineViewControllerRef controller) { delete asController(controller); }

EngineRef EngineViewControllerGetEngine(EngineViewControllerRef controller) {
  return controller ? asRef(asController(controller)->engine()) : nullptr;
}

EngineViewRef EngineViewControllerGetView(EngineViewControllerRef controller) {
  return controller ? reinterpret_cast<EngineViewRef>(asController(controller)->view()) : nullptr;
}

void EngineViewControllerForceRedraw(EngineViewControllerRef controller) {
  if (controller) asController(controller)->forceRedraw();
}

// Ignores every argument and leaves result unwritten, so a caller must not read it after false.
bool EngineViewControllerHandleTopLevelWindowProc(EngineViewControllerRef, void*, unsigned int, uintptr_t, intptr_t,
                                                  intptr_t*) {
  return false;  // no window messages here
}

uintptr_t EngineViewGetNativeWindow(EngineViewRef view) {
  return view ? static_cast<uintptr_t>(asView(view)->winId()) : 0;
}

void EngineSetNextFrameCallback(EngineRef engine, EngineNextFrameCallback callback, void* user_data) {
  if (engine) asEngine(engine)->addNextFrameCallback(callback, user_data);
}

void EngineReloadSystemFonts(EngineRef) {
  // The toolkit follows the system's font configuration by itself.
}

// Fixed at 96, the value the header gives for platforms without per-monitor DPI; the monitor
// argument is unused.
unsigned int EngineGetDpiForMonitor(void*) { return 96; }

void EngineResyncOutputStreams(void) {}

EnginePluginRegistrarRef EngineGetPluginRegistrar(EngineRef engine, const char* plugin_name) {
  return engine ? asEngine(engine)->registrar(plugin_name) : nullptr;
}

void EngineRegistrarSetMethodCallHandler(EnginePluginRegistrarRef registrar, const char* channel,
                                         EngineMethodCallHandler handler, void* user_data) {
  if (registrar == nullptr || channel == nullptr) return;
  // The registrar is stored as the handler's owner, which Messenger::removeHandlersOf matches. A
  // null handler removes the channel's handler.
  Messenger::instance().setHandler(channel, handler, user_data, registrar);
}

void EngineMethodResultSuccess(EngineMethodResultRef result, const char* value_json) {
  engine::MethodResult value;
  value.kind = engine::MethodResult::Kind::Success;
  // Null or empty text is a success with a null JSON value.
  if (value_json != nullptr && *value_json != '\0') {
    // Non-throwing parse: malformed text yields a discarded value, not an exception crossing the C
    // boundary.
    value.value = nlohmann::ordered_json::parse(value_json, nullptr, /*allow_exceptions=*/false);
    if (value.value.is_discarded()) {
      // Resetting drops the discarded value, so the caller sees an Error with an empty value.
      value = {};
      value.kind = engine::MethodResult::Kind::Error;
      value.errorCode = "invalid_result";
      value.errorMessage = "the plugin answered with text that is not JSON";
    }
  }
  Messenger::instance().answer(result, std::move(value));
}

void EngineMethodResultError(EngineMethodResultRef result, const char* code, const char* message) {
  engine::MethodResult value;
  value.kind = engine::MethodResult::Kind::Error;
  value.errorCode = code ? code : "";
  value.errorMessage = message ? message : "";
  Messenger::instance().answer(result, std::move(value));
}

void EngineMethodResultNotImplemented(EngineMethodResultRef result) {
  // A default MethodResult already has kind NotImplemented.
  Messenger::instance().answer(result, engine::MethodResult{});
}

uintptr_t EngineHostWindowCreate(const char* title, int x, int y, int width, int height) {
  // 0 means no window: without an application object no widget can be made, and real handles start
  // at 1.
  if (QCoreApplication::instance() == nullptr) return 0;
  auto* window = new HostWindow(QString::fromUtf8(title ? title : ""), QRect(x, y, width, height));
  return window->handle();
}

void EngineHostWindowEmbed(uintptr_t window, EngineViewRef view) {
  if (HostWindow* host = HostWindow::find(window)) host->embed(asView(view));
}

void EngineHostWindowShow(uintptr_t window) {
  if (HostWindow* host = HostWindow::find(window)) host->showNormal();
}

bool EngineHostWindowIsVisible(uintptr_t window) {
  HostWindow* host = HostWindow::find(window);
  return host != nullptr && host->isVisible();
}

int EngineRunLoop(void) {
  // Returns 0 at once when no host window exists, since only closing one ends the loop.
  if (QCoreApplication::instance() == nullptr || !HostWindow::anyExists()) return 0;
  // Only host windows end the loop; the application's own dialogs do not.
  QGuiApplication::setQuitOnLastWindowClosed(false);
  // exec returns the code given to QCoreApplication::exit, which HostWindow::closeEvent passes as
  // 0 once no host window is visible.
  return QCoreApplication::exec();
}

}  // extern "C"
