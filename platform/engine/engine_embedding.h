// The engine's embedding interface: what a host program calls to start the
// user-interface engine, host its view and register native plugins.
// Plain C so that the Windows host (built without Qt) and the Linux host use
// the same header. All texts are UTF-8.
#ifndef ENGINE_EMBEDDING_H_
#define ENGINE_EMBEDDING_H_

#include <stdbool.h>
#include <stddef.h>
#include <stdint.h>

#if defined(_WIN32)
#if defined(ENGINE_BUILDING)
#define ENGINE_EXPORT __declspec(dllexport)
#else
#define ENGINE_EXPORT __declspec(dllimport)
#endif
#else
#define ENGINE_EXPORT __attribute__((visibility("default")))
#endif

#ifdef __cplusplus
extern "C" {
#endif

typedef struct EngineOpaque* EngineRef;
typedef struct EngineViewControllerOpaque* EngineViewControllerRef;
typedef struct EngineViewOpaque* EngineViewRef;
typedef struct EnginePluginRegistrarOpaque* EnginePluginRegistrarRef;
typedef struct EngineMethodResultOpaque* EngineMethodResultRef;

// What the engine is started with. Relative paths are resolved against the
// folder of the running program, so the bundle runs from any working folder.
typedef struct {
  const char* assets_path;       // the asset folder, e.g. "data/assets"
  const char* icu_data_path;     // e.g. "data/icudtl.dat"; may be absent on disk
  const char* app_library_path;  // the application library, e.g. "data/app.so";
                                 // NULL: a headless engine without application
  const char* entrypoint;        // NULL or "": the application's "main"
  int entrypoint_argc;           // arguments handed to the entry, in order
  const char** entrypoint_argv;
  uint64_t options;  // reserved, 0
} EngineProject;

// Creates the engine; NULL when the application library cannot be loaded or
// has no entry of the requested name. Creates the toolkit's application
// object when the process has none yet.
ENGINE_EXPORT EngineRef EngineCreate(const EngineProject* project);
// Destroys an engine that no view controller owns.
ENGINE_EXPORT bool EngineDestroy(EngineRef engine);

// Creates a view of width x height physical pixels and takes the engine over
// (destroying the controller destroys the engine). Runs the application's
// entry, which places its root view in this view. NULL on failure; the engine
// is then destroyed.
ENGINE_EXPORT EngineViewControllerRef EngineViewControllerCreate(int width, int height, EngineRef engine);
ENGINE_EXPORT void EngineViewControllerDestroy(EngineViewControllerRef controller);
ENGINE_EXPORT EngineRef EngineViewControllerGetEngine(EngineViewControllerRef controller);
ENGINE_EXPORT EngineViewRef EngineViewControllerGetView(EngineViewControllerRef controller);
// Produces a frame even when nothing is scheduled (also while hidden).
ENGINE_EXPORT void EngineViewControllerForceRedraw(EngineViewControllerRef controller);
// Offers a top-level window message to the engine first. True when handled,
// with *result set. On platforms without window messages it gives false.
ENGINE_EXPORT bool EngineViewControllerHandleTopLevelWindowProc(EngineViewControllerRef controller, void* window,
                                                                unsigned int message, uintptr_t wparam, intptr_t lparam,
                                                                intptr_t* result);

// The native window handle of the view (HWND on Windows, the window id elsewhere).
ENGINE_EXPORT uintptr_t EngineViewGetNativeWindow(EngineViewRef view);

// One-shot: called once, on the user-interface thread, after the next frame.
typedef void (*EngineNextFrameCallback)(void* user_data);
ENGINE_EXPORT void EngineSetNextFrameCallback(EngineRef engine, EngineNextFrameCallback callback, void* user_data);
ENGINE_EXPORT void EngineReloadSystemFonts(EngineRef engine);

// DPI of a monitor (HMONITOR on Windows); 96 where the platform has no such notion.
ENGINE_EXPORT unsigned int EngineGetDpiForMonitor(void* monitor);
// Re-synchronises the engine's output streams after a console was attached.
ENGINE_EXPORT void EngineResyncOutputStreams(void);

// ---- Plugins and named channels --------------------------------------------
// A plugin registers method handlers on named channels; the application calls
// them by channel and method name with JSON arguments and gets an answer later.

ENGINE_EXPORT EnginePluginRegistrarRef EngineGetPluginRegistrar(EngineRef engine, const char* plugin_name);

// arguments_json: a JSON value (text). The handler must answer `result` exactly
// once, now or later, on the user-interface thread.
typedef void (*EngineMethodCallHandler)(const char* method, const char* arguments_json, EngineMethodResultRef result,
                                        void* user_data);
ENGINE_EXPORT void EngineRegistrarSetMethodCallHandler(EnginePluginRegistrarRef registrar, const char* channel,
                                                       EngineMethodCallHandler handler, void* user_data);
ENGINE_EXPORT void EngineMethodResultSuccess(EngineMethodResultRef result, const char* value_json);
ENGINE_EXPORT void EngineMethodResultError(EngineMethodResultRef result, const char* code, const char* message);
ENGINE_EXPORT void EngineMethodResultNotImplemented(EngineMethodResultRef result);

// ---- Host windows where the platform has no window system of its own here ----
// (Linux.) A hidden top-level window that a view can be embedded in.
ENGINE_EXPORT uintptr_t EngineHostWindowCreate(const char* title, int x, int y, int width, int height);
ENGINE_EXPORT void EngineHostWindowEmbed(uintptr_t window, EngineViewRef view);
ENGINE_EXPORT void EngineHostWindowShow(uintptr_t window);
ENGINE_EXPORT bool EngineHostWindowIsVisible(uintptr_t window);
// Runs the event loop until the last host window is closed; gives its exit code.
ENGINE_EXPORT int EngineRunLoop(void);

#ifdef __cplusplus
}  // extern "C"
#endif

#endif  // ENGINE_EMBEDDING_H_
