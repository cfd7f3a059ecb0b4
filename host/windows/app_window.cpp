/*
 * Hosts the engine's view in a Win32Window. Once the window exists, it starts the engine, embeds
 * the view as the window's child and shows the window only after the first frame. It tears the
 * view controller down when the window goes. While a view controller exists, each message goes to
 * the engine before the base window sees it.
 */
#include "app_window.h"

#include <iostream>
#include <utility>

#include "register_native_plugins.h"

AppWindow::AppWindow(const EngineProjectConfig& project) : project_(project) {}

AppWindow::~AppWindow() {
  if (view_controller_ != nullptr) {
    // std::exchange clears the member before the destroy call, so the controller is destroyed at
    // most once, whether this or OnWindowDestroyed runs first.
    EngineViewControllerDestroy(std::exchange(view_controller_, nullptr));
  }
}

bool AppWindow::OnWindowCreated() {
  if (!Win32Window::OnWindowCreated()) {
    return false;
  }

  const RECT frame = ClientArea();

  EngineRef engine = project_.CreateEngine();
  if (engine != nullptr) {
    // Sized to the client area, which Open has already scaled by the monitor's DPI.
    view_controller_ = EngineViewControllerCreate(frame.right - frame.left, frame.bottom - frame.top, engine);
  }
  if (view_controller_ == nullptr) {
    std::cerr << "Failed to create view controller." << std::endl;
    return false;
  }
  // From here on, the engine used is the one the controller owns.
  engine = EngineViewControllerGetEngine(view_controller_);
  EngineViewRef view = EngineViewControllerGetView(view_controller_);
  if (engine == nullptr || view == nullptr) {
    return false;
  }

  RegisterNativePlugins(engine);
  EmbedChildContent(reinterpret_cast<HWND>(EngineViewGetNativeWindow(view)));

  // Shown only once the application has drawn, so no empty window flashes up.
  EngineSetNextFrameCallback(
      engine, [](void* self) { static_cast<AppWindow*>(self)->ShowNormal(); }, this);

  // A first frame even when the application has nothing scheduled.
  EngineViewControllerForceRedraw(view_controller_);

  return true;
}

void AppWindow::OnWindowDestroyed() {
  if (view_controller_ != nullptr) {
    EngineViewControllerDestroy(std::exchange(view_controller_, nullptr));
  }
  Win32Window::OnWindowDestroyed();
}

LRESULT AppWindow::HandleMessage(HWND window, UINT message, WPARAM wparam, LPARAM lparam) noexcept {
  // The engine sees top-level messages first (keyboard, DPI, ...).
  if (view_controller_ != nullptr) {
    intptr_t result = 0;
    if (EngineViewControllerHandleTopLevelWindowProc(view_controller_, window, message, wparam, lparam, &result)) {
      return result;
    }
  }

  switch (message) {
    case WM_FONTCHANGE:
      if (view_controller_ != nullptr) {
        EngineReloadSystemFonts(EngineViewControllerGetEngine(view_controller_));
      }
      break;
  }

  return Win32Window::HandleMessage(window, message, wparam, lparam);
}
