// toravin_admin on Linux: starts the engine with the application library from
// the data folder beside the program, hosts its view in a window that shows on
// the first frame, and runs the loop until the window is closed. Only the
// engine's C interface is used here.
#include <cstdio>
#include <vector>

#include "engine_embedding.h"
#include "native_plugins.h"

namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;

void RegisterNativePlugins(EngineRef engine) {
  AudioPlayerPluginRegisterWithRegistrar(EngineGetPluginRegistrar(engine, AUDIO_PLAYER_PLUGIN_NAME));
  FileSelectorPluginRegisterWithRegistrar(EngineGetPluginRegistrar(engine, FILE_SELECTOR_PLUGIN_NAME));
  SecureStoragePluginRegisterWithRegistrar(EngineGetPluginRegistrar(engine, SECURE_STORAGE_PLUGIN_NAME));
  UrlLauncherPluginRegisterWithRegistrar(EngineGetPluginRegistrar(engine, URL_LAUNCHER_PLUGIN_NAME));
}

void ShowWindow(void* window) { EngineHostWindowShow(*static_cast<uintptr_t*>(window)); }

}  // namespace

int main(int argc, char** argv) {
  std::vector<const char*> arguments(argv + 1, argv + argc);

  EngineProject project{};
  project.assets_path = "data/assets";
  project.icu_data_path = "data/icudtl.dat";
  project.app_library_path = "data/app.so";
  project.entrypoint = "";
  project.entrypoint_argc = static_cast<int>(arguments.size());
  project.entrypoint_argv = arguments.data();

  EngineRef engine = EngineCreate(&project);
  // The window exists, hidden, before the application's entry runs.
  uintptr_t window = engine ? EngineHostWindowCreate("toravin_admin", 10, 10, kWidth, kHeight) : 0;
  EngineViewControllerRef controller = engine ? EngineViewControllerCreate(kWidth, kHeight, engine) : nullptr;
  if (controller == nullptr) {
    std::fputs("Failed to create view controller.\n", stderr);
    return 1;
  }
  engine = EngineViewControllerGetEngine(controller);
  EngineViewRef view = EngineViewControllerGetView(controller);
  if (engine == nullptr || view == nullptr) return 1;

  RegisterNativePlugins(engine);
  EngineHostWindowEmbed(window, view);
  EngineSetNextFrameCallback(engine, ShowWindow, &window);
  EngineViewControllerForceRedraw(controller);

  const int code = EngineRunLoop();
  EngineViewControllerDestroy(controller);
  return code;
}
