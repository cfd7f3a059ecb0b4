#include "host_process.h"

#include <sstream>

namespace {

// Generous: Wine's first window of a session also starts its desktop process.
constexpr DWORD kStartTimeoutMs = 30000;
// Also bounds the wait after the destructor has terminated a program that was still running.
constexpr DWORD kExitTimeoutMs = 15000;

// GetTempFileNameW with 0 as the unique number creates the empty file under a unique name, so each
// HostProcess gets its own pair of files.
std::wstring TemporaryFile(const wchar_t* prefix) {
  wchar_t folder[MAX_PATH];
  wchar_t path[MAX_PATH];
  ::GetTempPathW(MAX_PATH, folder);
  ::GetTempFileNameW(folder, prefix, 0, path);
  return path;
}

std::string ReadFile(const std::wstring& path) {
  // FILE_SHARE_WRITE lets the log be read while the running program still has it open for writing;
  // a file that is missing reads as empty text, so it gives no lines.
  HANDLE file = ::CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    return std::string();
  }
  std::string text;
  char buffer[4096];
  DWORD read = 0;
  while (::ReadFile(file, buffer, sizeof(buffer), &read, nullptr) && read > 0) {
    text.append(buffer, read);
  }
  ::CloseHandle(file);
  return text;
}

struct WindowSearch {
  DWORD process_id;
  bool visible;
  HWND found;
};

// Matches the program's top-level window by process id and title, and when asked also requires it
// to be visible; returning FALSE stops the enumeration at the first match.
BOOL CALLBACK MatchWindow(HWND window, LPARAM lparam) {
  auto* search = reinterpret_cast<WindowSearch*>(lparam);
  DWORD process_id = 0;
  ::GetWindowThreadProcessId(window, &process_id);
  wchar_t title[64] = {};
  ::GetWindowTextW(window, title, 64);
  if (process_id == search->process_id && std::wstring(title) == L"toravin_admin" &&
      (!search->visible || ::IsWindowVisible(window))) {
    search->found = window;
    return FALSE;
  }
  return TRUE;
}

}  // namespace

std::wstring BundleFile(const std::wstring& name) {
  wchar_t path[MAX_PATH];
  const DWORD length = ::GetModuleFileNameW(nullptr, path, MAX_PATH);
  std::wstring folder(path, length);
  // Keeps everything up to and including the last slash or backslash; with neither, npos + 1 wraps
  // to 0 and only the name is returned.
  return folder.substr(0, folder.find_last_of(L"\\/") + 1) + name;
}

HostProcess::HostProcess(const HostLaunch& launch)
    : log_path_(TemporaryFile(L"log")), error_path_(TemporaryFile(L"err")) {
  // The child inherits this process's environment: set the switches for it
  // alone and take them back afterwards.
  std::vector<std::pair<std::wstring, std::wstring>> environment = launch.environment;
  environment.emplace_back(L"TORAVIN_STAND_IN_LOG", log_path_);
  for (const auto& [name, value] : environment) {
    ::SetEnvironmentVariableW(name.c_str(), value.c_str());
  }

  // Inheritable handles, passed on with bInheritHandles TRUE, let the child write standard error
  // into the file and use NUL for standard input and output.
  SECURITY_ATTRIBUTES inheritable{sizeof(inheritable), nullptr, TRUE};
  HANDLE error_file = ::CreateFileW(error_path_.c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inheritable, CREATE_ALWAYS,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
  HANDLE null_file = ::CreateFileW(L"NUL", GENERIC_READ | GENERIC_WRITE, 0, &inheritable, OPEN_EXISTING, 0, nullptr);

  const std::wstring program = BundleFile(L"toravin_admin.exe");
  std::wstring command_line = L"\"" + program + L"\"";
  if (!launch.arguments.empty()) {
    command_line += L" " + launch.arguments;
  }

  STARTUPINFOW startup{};
  startup.cb = sizeof(startup);
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = null_file;
  startup.hStdOutput = null_file;
  startup.hStdError = error_file;
  // No console to attach to: output goes only where the handles say.
  if (!::CreateProcessW(program.c_str(), command_line.data(), nullptr, nullptr, TRUE, DETACHED_PROCESS, nullptr,
                        nullptr, &startup, &process_)) {
    // After a failed CreateProcessW the process information is zeroed, so no partial values remain
    // in it.
    process_ = PROCESS_INFORMATION{};
  }
  ::CloseHandle(error_file);
  ::CloseHandle(null_file);

  // CreateProcessW has copied the environment by this point, so the variables are removed from
  // this process and a later launch sets only its own.
  for (const auto& [name, value] : environment) {
    ::SetEnvironmentVariableW(name.c_str(), nullptr);
  }
}

HostProcess::~HostProcess() {
  if (Started()) {
    // A zero timeout only tests whether the program is still running; exit code 99 marks an end
    // that was forced.
    if (::WaitForSingleObject(process_.hProcess, 0) == WAIT_TIMEOUT) {
      ::TerminateProcess(process_.hProcess, 99);
      ::WaitForSingleObject(process_.hProcess, kExitTimeoutMs);
    }
    ::CloseHandle(process_.hThread);
    ::CloseHandle(process_.hProcess);
  }
  ::DeleteFileW(log_path_.c_str());
  ::DeleteFileW(error_path_.c_str());
}

HWND HostProcess::WaitForWindow(bool visible) const {
  if (!Started()) {
    return nullptr;
  }
  const ULONGLONG deadline = ::GetTickCount64() + kStartTimeoutMs;
  // Searches every 20 ms until the deadline; the wait on the process handle is also the pause, and
  // it returns early once the program has exited, since no window can appear after that.
  do {
    WindowSearch search{process_.dwProcessId, visible, nullptr};
    ::EnumWindows(MatchWindow, reinterpret_cast<LPARAM>(&search));
    if (search.found != nullptr) {
      return search.found;
    }
    if (::WaitForSingleObject(process_.hProcess, 20) == WAIT_OBJECT_0) {
      return nullptr;
    }
  } while (::GetTickCount64() < deadline);
  return nullptr;
}

std::optional<DWORD> HostProcess::WaitForExit() const {
  if (!Started() || ::WaitForSingleObject(process_.hProcess, kExitTimeoutMs) != WAIT_OBJECT_0) {
    return std::nullopt;
  }
  DWORD exit_code = 0;
  ::GetExitCodeProcess(process_.hProcess, &exit_code);
  return exit_code;
}

// PostMessageW does not block on the child's handler; WaitForExit then bounds the wait for the
// program to end.
std::optional<DWORD> HostProcess::CloseAndWait(HWND window) const {
  ::PostMessageW(window, WM_CLOSE, 0, 0);
  return WaitForExit();
}

std::vector<std::string> HostProcess::Log() const {
  std::vector<std::string> lines;
  std::istringstream text(ReadFile(log_path_));
  for (std::string line; std::getline(text, line);) {
    lines.push_back(line);
  }
  return lines;
}

std::vector<std::string> HostProcess::LogLines(const std::string& prefix) const {
  std::vector<std::string> lines;
  for (const std::string& line : Log()) {
    if (line.starts_with(prefix)) {
      lines.push_back(line);
    }
  }
  return lines;
}

// Drops the title-bar lines, whose presence depends on the registry theme setting rather than on
// the engine.
std::vector<std::string> HostProcess::EngineLog() const {
  std::vector<std::string> lines;
  for (const std::string& line : Log()) {
    if (!line.starts_with("Dwm")) {
      lines.push_back(line);
    }
  }
  return lines;
}

std::string HostProcess::StandardError() const { return ReadFile(error_path_); }
