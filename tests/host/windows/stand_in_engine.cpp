// Stand-in for the engine's embedding library, for the host's checks under
// Wine. Its view is a child window that draws one flat frame; every call the
// host makes is logged (stand_in_log.h). Switches, from the environment:
//   TORAVIN_STAND_IN_DPI    DPI reported for every monitor (default 96)
//   TORAVIN_STAND_IN_FAIL   "engine": EngineCreate fails; "controller": the
//                           view controller is not created
//   TORAVIN_STAND_IN_CLAIM  "<message>:<result>": the view controller handles
//                           that top-level message with that result
#include <windows.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "engine_embedding.h"
#include "stand_in_log.h"

// Registrar handed out per plugin name; only the name is kept, so SetMethodCallHandler can log
// which plugin's registrar registered a channel.
struct EnginePluginRegistrarOpaque {
  std::string plugin_name;
};

// State behind an EngineRef: the registrars it owns by plugin name, the single pending next-frame
// callback with its user data, and the view's window, recorded by EngineViewControllerCreate so
// SetNextFrameCallback can find the view's top-level window.
struct EngineOpaque {
  std::map<std::string, std::unique_ptr<EnginePluginRegistrarOpaque>> registrars;
  // One-shot: FinishFrame clears it before calling it, so a later frame calls only a callback set
  // again since.
  EngineNextFrameCallback next_frame_callback = nullptr;
  void* next_frame_user_data = nullptr;
  HWND view_window = nullptr;
};

struct EngineViewOpaque {
  HWND window = nullptr;
};

// EngineViewControllerDestroy deletes both the controller and this engine; the view is held by
// value, so EngineViewControllerGetView returns a pointer into the controller.
struct EngineViewControllerOpaque {
  EngineOpaque* engine = nullptr;
  EngineViewOpaque view;
};

namespace {

// Registered once by RegisterViewClass and used for every view window.
constexpr wchar_t kViewClassName[] = L"TORAVIN_STAND_IN_VIEW";
// Posted by a forced redraw: the engine renders whether or not the window shows.
constexpr UINT kFrameMessage = WM_APP + 1;

// Appended rather than joined with +, which g++ 12 warns about (-Wrestrict) by mistake.
std::string Text(const char* text) {
  // A missing path logs as bare null, so it can be told apart from an empty string, which logs as
  // two quotes.
  if (text == nullptr) return "null";
  std::string quoted = "\"";
  quoted += text;
  quoted += '"';
  return quoted;
}

// Looks at the top-level window holding the view, not the view itself, which is created with
// WS_VISIBLE.
bool IsRootVisible(HWND view) { return ::IsWindowVisible(::GetAncestor(view, GA_ROOT)); }

// A frame is done: the pending one-shot callback runs, with the visibility of
// the top-level window around it.
void FinishFrame(EngineViewControllerOpaque* controller) {
  EngineOpaque* engine = controller->engine;
  // With nothing pending the frame is still drawn, but nothing is logged.
  if (engine->next_frame_callback == nullptr) {
    return;
  }
  // Cleared before the call, so a callback that sets a new one from inside keeps it for the next
  // frame.
  EngineNextFrameCallback callback = std::exchange(engine->next_frame_callback, nullptr);
  HWND view = controller->view.window;
  // Logged both before and after the callback, so a test can see whether the callback itself
  // showed the window.
  stand_in::Log("Frame window_visible=" + std::to_string(IsRootVisible(view)));
  callback(engine->next_frame_user_data);
  stand_in::Log("NextFrameCallback returned window_visible=" + std::to_string(IsRootVisible(view)));
}

void Paint(HWND window, HDC dc) {
  RECT client{};
  ::GetClientRect(window, &client);
  HBRUSH brush = ::CreateSolidBrush(RGB(0x7B, 0xC9, 0xE8));
  ::FillRect(dc, &client, brush);
  ::DeleteObject(brush);
}

LRESULT CALLBACK ViewProcedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  // The controller stored by EngineViewControllerCreate; it is null once
  // EngineViewControllerDestroy has cleared it, and then the view only paints.
  auto* controller = reinterpret_cast<EngineViewControllerOpaque*>(::GetWindowLongPtrW(window, GWLP_USERDATA));
  switch (message) {
    // A forced redraw draws through GetDC, without waiting for a paint message, so it finishes a
    // frame even while the window is hidden.
    case kFrameMessage:
      if (controller != nullptr) {
        HDC dc = ::GetDC(window);
        Paint(window, dc);
        ::ReleaseDC(window, dc);
        FinishFrame(controller);
      }
      return 0;
    // Paints that Windows sends finish a frame as well.
    case WM_PAINT: {
      PAINTSTRUCT paint;
      HDC dc = ::BeginPaint(window, &paint);
      Paint(window, dc);
      ::EndPaint(window, &paint);
      if (controller != nullptr) {
        FinishFrame(controller);
      }
      return 0;
    }
  }
  return ::DefWindowProcW(window, message, wparam, lparam);
}

// The static flag makes registration happen once per process; if RegisterClassW fails, the flag
// stays false and the next controller tries again.
void RegisterViewClass() {
  static bool registered = false;
  if (registered) {
    return;
  }
  WNDCLASSW view_class{};
  view_class.lpfnWndProc = ViewProcedure;
  view_class.hInstance = ::GetModuleHandleW(nullptr);
  view_class.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
  view_class.lpszClassName = kViewClassName;
  registered = ::RegisterClassW(&view_class) != 0;
}

}  // namespace

extern "C" {

// Logs every project field and each entry argument, then fails only when TORAVIN_STAND_IN_FAIL is
// "engine"; none of the paths are opened.
EngineRef EngineCreate(const EngineProject* project) {
  stand_in::Log("EngineCreate assets=" + Text(project->assets_path) + " icu=" + Text(project->icu_data_path) +
                " app=" + Text(project->app_library_path) + " entrypoint=" + Text(project->entrypoint) +
                " options=" + std::to_string(project->options) + " argc=" + std::to_string(project->entrypoint_argc));
  // entrypoint_argv must hold entrypoint_argc strings, each logged on its own line in order.
  for (int i = 0; i < project->entrypoint_argc; ++i) {
    stand_in::Log("argument=" + std::string(project->entrypoint_argv[i]));
  }
  if (stand_in::Environment(L"TORAVIN_STAND_IN_FAIL") == L"engine") {
    stand_in::Log("EngineCreate failed");
    return nullptr;
  }
  return new EngineOpaque();
}

// Always reports success; deleting the engine also frees its registrars.
bool EngineDestroy(EngineRef engine) {
  stand_in::Log("EngineDestroy");
  delete engine;
  return true;
}

EngineViewControllerRef EngineViewControllerCreate(int width, int height, EngineRef engine) {
  stand_in::Log("ViewControllerCreate width=" + std::to_string(width) + " height=" + std::to_string(height));
  // Failure also destroys the engine passed in, so after a null result the caller holds no engine,
  // just as after a success, where the controller owns it.
  if (stand_in::Environment(L"TORAVIN_STAND_IN_FAIL") == L"controller") {
    stand_in::Log("ViewControllerCreate failed");
    EngineDestroy(engine);
    return nullptr;
  }
  RegisterViewClass();
  auto* controller = new EngineViewControllerOpaque();
  controller->engine = engine;
  // A child of the message-only window until the host embeds it.
  controller->view.window = ::CreateWindowExW(0, kViewClassName, L"", WS_CHILD | WS_VISIBLE, 0, 0, width, height,
                                              HWND_MESSAGE, nullptr, ::GetModuleHandleW(nullptr), nullptr);
  ::SetWindowLongPtrW(controller->view.window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(controller));
  // Kept on the engine because EngineSetNextFrameCallback receives only the engine.
  engine->view_window = controller->view.window;
  return controller;
}

// The user data is cleared before DestroyWindow so that messages sent during destruction find no
// controller; the IsWindow check covers a view already destroyed along with its parent.
void EngineViewControllerDestroy(EngineViewControllerRef controller) {
  stand_in::Log("ViewControllerDestroy");
  if (::IsWindow(controller->view.window)) {
    ::SetWindowLongPtrW(controller->view.window, GWLP_USERDATA, 0);
    ::DestroyWindow(controller->view.window);
  }
  delete controller->engine;
  delete controller;
}

EngineRef EngineViewControllerGetEngine(EngineViewControllerRef controller) { return controller->engine; }

EngineViewRef EngineViewControllerGetView(EngineViewControllerRef controller) { return &controller->view; }

// Posted rather than drawn now, so the frame and its callback come on a later turn of the message
// loop, never from inside this call.
void EngineViewControllerForceRedraw(EngineViewControllerRef controller) {
  stand_in::Log("ForceRedraw");
  ::PostMessageW(controller->view.window, kFrameMessage, 0, 0);
}

// The claim is read from the environment on every call. For example, "5:7" makes message 5 handled
// with result 7. Any other message, an unset value, or text not of the form number:number returns
// false, so the host handles the message itself.
bool EngineViewControllerHandleTopLevelWindowProc(EngineViewControllerRef, void*, unsigned int message, uintptr_t,
                                                  intptr_t, intptr_t* result) {
  const std::wstring claim = stand_in::Environment(L"TORAVIN_STAND_IN_CLAIM");
  unsigned int claimed_message = 0;
  long long claimed_result = 0;
  if (claim.empty() || std::swscanf(claim.c_str(), L"%u:%lld", &claimed_message, &claimed_result) != 2 ||
      claimed_message != message) {
    return false;
  }
  stand_in::Log("HandleTopLevelWindowProc claimed message=" + std::to_string(message));
  *result = static_cast<intptr_t>(claimed_result);
  return true;
}

uintptr_t EngineViewGetNativeWindow(EngineViewRef view) { return reinterpret_cast<uintptr_t>(view->window); }

// Replaces any pending callback; the log names the title of the view's top-level window at the
// time of the call.
void EngineSetNextFrameCallback(EngineRef engine, EngineNextFrameCallback callback, void* user_data) {
  // The window the view sits in by now (the host embeds it before asking).
  stand_in::Log("SetNextFrameCallback view_root=" + stand_in::WindowTitle(::GetAncestor(engine->view_window, GA_ROOT)));
  engine->next_frame_callback = callback;
  engine->next_frame_user_data = user_data;
}

void EngineReloadSystemFonts(EngineRef) { stand_in::Log("ReloadSystemFonts"); }

// The monitor is compared with the one nearest point (10,10) only for the log. Every monitor gets
// the same DPI: TORAVIN_STAND_IN_DPI read as a decimal number, so "144" gives 144, or 96 when it
// is unset.
unsigned int EngineGetDpiForMonitor(void* monitor) {
  const HMONITOR nearest = ::MonitorFromPoint(POINT{10, 10}, MONITOR_DEFAULTTONEAREST);
  stand_in::Log(std::string("GetDpiForMonitor monitor=") + (monitor == nearest ? "nearest" : "other"));
  const std::wstring dpi = stand_in::Environment(L"TORAVIN_STAND_IN_DPI");
  return dpi.empty() ? 96u : static_cast<unsigned int>(std::wcstoul(dpi.c_str(), nullptr, 10));
}

void EngineResyncOutputStreams(void) { stand_in::Log("ResyncOutputStreams"); }

// operator[] inserts an empty slot on the first request for a name, which is filled here; repeated
// names return the same registrar, owned by the engine.
EnginePluginRegistrarRef EngineGetPluginRegistrar(EngineRef engine, const char* plugin_name) {
  stand_in::Log("GetPluginRegistrar " + std::string(plugin_name));
  auto& registrar = engine->registrars[plugin_name];
  if (!registrar) {
    registrar = std::make_unique<EnginePluginRegistrarOpaque>();
    registrar->plugin_name = plugin_name;
  }
  return registrar.get();
}

// Only logs: the handler and its user data are dropped, so no call ever reaches a plugin.
void EngineRegistrarSetMethodCallHandler(EnginePluginRegistrarRef registrar, const char* channel,
                                         EngineMethodCallHandler, void*) {
  stand_in::Log("SetMethodCallHandler registrar=" + registrar->plugin_name + " channel=" + std::string(channel));
}

// Answers are accepted and discarded.
void EngineMethodResultSuccess(EngineMethodResultRef, const char*) {}
void EngineMethodResultError(EngineMethodResultRef, const char*, const char*) {}
void EngineMethodResultNotImplemented(EngineMethodResultRef) {}

}  // extern "C"
