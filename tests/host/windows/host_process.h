// toravin_admin.exe started from the bundle folder with a given command line
// and stand-in switches, observed from outside: its top-level window, its exit
// code, its standard error and the stand-ins' log.
#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

struct HostLaunch {
  // The command line after the program's name, as Windows passes it.
  std::wstring arguments;
  // Stand-in switches (see stand_in_engine.cpp), as environment variables.
  std::vector<std::pair<std::wstring, std::wstring>> environment;
};

class HostProcess {
 public:
  explicit HostProcess(const HostLaunch& launch);
  ~HostProcess();

  HostProcess(const HostProcess&) = delete;
  HostProcess& operator=(const HostProcess&) = delete;

  bool Started() const { return process_.hProcess != nullptr; }

  // The program's top-level window titled "toravin_admin" (visible, when
  // asked); nullptr when none appears in time.
  HWND WaitForWindow(bool visible) const;

  // The exit code; nothing when the program is still running after the wait.
  std::optional<DWORD> WaitForExit() const;

  // Asks the window to close and waits for the program to end.
  std::optional<DWORD> CloseAndWait(HWND window) const;

  std::vector<std::string> Log() const;
  // The log's lines that start with `prefix`.
  std::vector<std::string> LogLines(const std::string& prefix) const;
  // Lines of the log without the window manager stand-in's.
  std::vector<std::string> EngineLog() const;

  std::string StandardError() const;

 private:
  PROCESS_INFORMATION process_{};
  std::wstring log_path_;
  std::wstring error_path_;
};

// A file beside this program (the bundle folder).
std::wstring BundleFile(const std::wstring& name);

// Polls `condition` until it holds or a few seconds have passed.
template <typename Condition>
bool Eventually(Condition condition) {
  for (int attempt = 0; attempt < 250; ++attempt) {
    if (condition()) {
      return true;
    }
    ::Sleep(20);
  }
  return condition();
}
