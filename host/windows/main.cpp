#include <windows.h>

#include <objbase.h>

#include <cstdlib>

#include "app_window.h"
#include "command_line.h"
#include "debug_console.h"
#include "engine_project_config.h"

int APIENTRY wWinMain(HINSTANCE, HINSTANCE, wchar_t*, int) {
  // Output goes to the console the program was started from; under a debugger
  // without one, to a console of its own.
  if (!::AttachConsole(ATTACH_PARENT_PROCESS) && ::IsDebuggerPresent()) {
    AttachDebugConsole();
  }

  // For the plugins that use COM (file dialogs, link launching).
  ::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);

  EngineProjectConfig project = EngineProjectConfig::ForDataFolder("data");
  project.entrypoint_arguments = CommandLineArgumentsUtf8();

  AppWindow window(project);
  if (!window.Open(L"toravin_admin", Win32Window::Point{10, 10}, Win32Window::Size{1280, 720})) {
    return EXIT_FAILURE;
  }
  window.SetQuitOnDestroy(true);

  MSG message;
  // GetMessage gives -1 on an error, which keeps the loop going.
  while (::GetMessageW(&message, nullptr, 0, 0)) {
    ::TranslateMessage(&message);
    ::DispatchMessageW(&message);
  }

  ::CoUninitialize();
  return EXIT_SUCCESS;
}
