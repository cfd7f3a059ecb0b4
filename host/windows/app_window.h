// The main window: hosts the engine's view, which the application draws into.
#pragma once

#include <windows.h>

#include "engine_embedding.h"
#include "engine_project_config.h"
#include "win32_window.h"

class AppWindow : public Win32Window {
 public:
  explicit AppWindow(const EngineProjectConfig& project);
  ~AppWindow() override;

 protected:
  LRESULT HandleMessage(HWND window, UINT message, WPARAM wparam, LPARAM lparam) noexcept override;
  bool OnWindowCreated() override;
  void OnWindowDestroyed() override;

 private:
  EngineProjectConfig project_;
  // Owns the engine from its creation on.
  EngineViewControllerRef view_controller_ = nullptr;
};
