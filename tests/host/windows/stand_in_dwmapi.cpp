// Stand-in for the desktop window manager's library, loaded in its place
// (WINEDLLOVERRIDES=dwmapi=n) because Wine accepts the title-bar attribute
// without a way to read it back. Logs what the host asks for.
#include <windows.h>

#include <string>

#include "stand_in_log.h"

extern "C" __declspec(dllexport) HRESULT WINAPI
    DwmSetWindowAttribute(HWND window, DWORD attribute, const void* value, DWORD size) {
  std::string shown = "?";
  if (size == sizeof(BOOL) && value != nullptr) {
    shown = std::to_string(*static_cast<const BOOL*>(value));
  }
  stand_in::Log("DwmSetWindowAttribute window=" + stand_in::WindowTitle(window) +
                " attribute=" + std::to_string(attribute) + " size=" + std::to_string(size) + " value=" + shown);
  return S_OK;
}
