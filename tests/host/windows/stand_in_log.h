// The stand-ins' shared log: one line per observed call, appended to the file
// named by TORAVIN_STAND_IN_LOG (nothing is logged without it). Opened per
// line, so the engine and the window-manager stand-in can write to one file.
#pragma once

#include <windows.h>

#include <string>

namespace stand_in {

inline std::string Utf8(const wchar_t* text) {
  const int size = ::WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
  if (size <= 1) {
    return std::string();
  }
  std::string result(static_cast<size_t>(size - 1), '\0');
  ::WideCharToMultiByte(CP_UTF8, 0, text, -1, result.data(), size, nullptr, nullptr);
  return result;
}

// An environment variable of the process, "" when unset.
inline std::wstring Environment(const wchar_t* name) {
  wchar_t value[1024];
  const DWORD length = ::GetEnvironmentVariableW(name, value, 1024);
  if (length == 0 || length >= 1024) {
    return std::wstring();
  }
  return std::wstring(value, length);
}

inline std::string WindowTitle(HWND window) {
  wchar_t title[128] = {};
  ::GetWindowTextW(window, title, 128);
  return Utf8(title);
}

inline void Log(const std::string& line) {
  const std::wstring path = Environment(L"TORAVIN_STAND_IN_LOG");
  if (path.empty()) {
    return;
  }
  HANDLE file = ::CreateFileW(path.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    return;
  }
  const std::string text = line + "\n";
  DWORD written = 0;
  ::WriteFile(file, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
  ::CloseHandle(file);
}

}  // namespace stand_in
