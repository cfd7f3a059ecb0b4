// The Windows host's checks, run under Wine: `host_checks <group>`. Groups that
// start toravin_admin.exe observe it from outside, with the stand-in engine,
// plugins and window-manager library in the bundle folder beside it.
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "check.h"
#include "command_line.h"
#include "host_process.h"
#include "win32_window.h"

namespace {

using Lines = std::vector<std::string>;

// ---- Text conversion --------------------------------------------------------

void CheckUtf16ToUtf8() {
  // Each row pairs a UTF-16 input, which may be null, with the UTF-8 it should give; every
  // malformed-surrogate case expects an empty result, never a partial one.
  struct Row {
    const char* name;
    const wchar_t* input;
    std::string expected;
  };
  const Row rows[] = {
      {"no text", nullptr, ""},
      {"empty text", L"", ""},
      {"plain text", L"b c", "b c"},
      {"two-, three- and four-byte forms", L"\u00e9\u20ac\U0001F9B7", "\xC3\xA9\xE2\x82\xAC\xF0\x9F\xA6\xB7"},
      {"unpaired high surrogate", L"\xD800", ""},
      {"unpaired low surrogate between letters", L"a\xDC00z", ""},
      {"high surrogate at the end", L"abc\xD83D", ""},
      {"pair in the wrong order", L"\xDE00\xD83D", ""},
  };
  // check::Row() is set before each check so that a failure message names the case it came from.
  for (const Row& row : rows) {
    check::Row() = row.name;
    check::Equal(Utf16ToUtf8(row.input), row.expected, "Utf16ToUtf8");
  }
}

// ---- The window class and the window's own messages (in this process) -------

bool ClassRegistered(const std::wstring& class_name) {
  WNDCLASSEXW info{};
  info.cbSize = sizeof(info);
  // GetModuleHandleW(nullptr) is this executable; a zero result means no class of that name is
  // registered for it, which is how the checks detect unregistering.
  return ::GetClassInfoExW(::GetModuleHandleW(nullptr), class_name.c_str(), &info) != 0;
}

// Reads the class name from a live window, so the checks learn the class without knowing its name
// in advance; longer names are cut at 127 characters.
std::wstring ClassName(HWND window) {
  wchar_t name[128] = {};
  ::GetClassNameW(window, name, 128);
  return name;
}

// The class is shared by all Win32Window objects. It is registered for the first live object and
// unregistered when the last one is destroyed, and the steps below go through that in order.
void CheckWindowClassLifetime() {
  check::Row() = "class lifetime";
  auto first = std::make_unique<Win32Window>();
  check::That(first->Open(L"first window", {10, 10}, {300, 200}), "Open gives true");
  HWND first_window = ::FindWindowW(nullptr, L"first window");
  if (!check::That(first_window != nullptr, "the window exists")) {
    return;
  }
  const std::wstring class_name = ClassName(first_window);
  check::That(ClassRegistered(class_name), "the class is registered");
  check::That(!::IsWindowVisible(first_window), "the window is created hidden");
  // This program carries the host's resources too (Wine answers class queries
  // about another process's windows without the icon).
  check::That(::GetClassLongPtrW(first_window, GCLP_HICON) != 0, "the class has icon 101");

  // A second Open on the same object replaces its window rather than keeping two.
  check::That(first->Open(L"reopened window", {10, 10}, {300, 200}), "a second Open gives true");
  check::That(!::IsWindow(first_window), "a second Open closes the first window");

  auto second = std::make_unique<Win32Window>();
  check::That(second->Open(L"second window", {40, 40}, {300, 200}), "Open of another object");
  // Destroying the first object while the second one lives has to keep the class registered.
  first.reset();
  check::That(::FindWindowW(nullptr, L"reopened window") == nullptr, "destroying the object destroys its window");
  check::That(ClassRegistered(class_name), "the class stays while another object lives");
  second.reset();
  check::That(!ClassRegistered(class_name), "the last object unregisters the class");

  // Once the class has been unregistered, a new object has to register it again for Open to
  // succeed.
  Win32Window third;
  check::That(third.Open(L"third window", {10, 10}, {300, 200}), "the class is registered again for a new window");
}

// WM_DPICHANGED carries the new DPI in wParam (144 on both axes here) and a suggested rectangle in
// lParam; the window should take exactly that rectangle, 800x600 at 40,30.
void CheckDpiChangeTakesSuggestedRectangle() {
  check::Row() = "DPI change";
  Win32Window window;
  window.Open(L"dpi window", {10, 10}, {300, 200});
  HWND handle = ::FindWindowW(nullptr, L"dpi window");
  RECT suggested{40, 30, 840, 630};
  ::SendMessageW(handle, WM_DPICHANGED, MAKEWPARAM(144, 144), reinterpret_cast<LPARAM>(&suggested));
  RECT actual{};
  ::GetWindowRect(handle, &actual);
  check::Equal(actual.left, 40, "left");
  check::Equal(actual.top, 30, "top");
  check::Equal(actual.right, 840, "right");
  check::Equal(actual.bottom, 630, "bottom");
}

void CheckQuitOnDestroy() {
  // Runs once with quitting on and once with it off. SendMessageW handles WM_CLOSE synchronously,
  // so any WM_QUIT is already queued when PeekMessageW looks.
  for (const bool quit_on_destroy : {true, false}) {
    check::Row() = quit_on_destroy ? "quit on destroy" : "no quit on destroy";
    Win32Window window;
    window.Open(L"closing window", {10, 10}, {300, 200});
    window.SetQuitOnDestroy(quit_on_destroy);
    ::SendMessageW(::FindWindowW(nullptr, L"closing window"), WM_CLOSE, 0, 0);
    MSG message{};
    // PM_REMOVE takes the quit message off the queue, so it does not carry over into the next row
    // or into later checks.
    const bool quit = ::PeekMessageW(&message, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE);
    check::That(quit == quit_on_destroy, "the quit message is posted only when asked");
    if (quit) {
      check::Equal(static_cast<long long>(message.wParam), 0, "quit code");
    }
  }
}

void CheckWindow() {
  CheckWindowClassLifetime();
  CheckDpiChangeTakesSuggestedRectangle();
  CheckQuitOnDestroy();
}

// ---- The program's resources --------------------------------------------------

void CheckResources() {
  // The program is looked up in the folder of this test executable.
  const std::wstring program = BundleFile(L"toravin_admin.exe");

  check::Row() = "version information";
  DWORD ignored = 0;
  // GetFileVersionInfoSizeW returns 0 when there is no version data. That leaves an empty buffer,
  // which the check reports before GetFileVersionInfoW is called with no room.
  std::vector<BYTE> version(::GetFileVersionInfoSizeW(program.c_str(), &ignored));
  if (!check::That(!version.empty() &&
                       ::GetFileVersionInfoW(program.c_str(), 0, static_cast<DWORD>(version.size()), version.data()),
                   "the program has version information")) {
    return;
  }
  VS_FIXEDFILEINFO* fixed = nullptr;
  UINT length = 0;
  if (check::That(::VerQueryValueW(version.data(), L"\\", reinterpret_cast<void**>(&fixed), &length) != 0,
                  "fixed file information")) {
    // Each version is two 32-bit halves of two 16-bit parts each: 0x00010000 holds 1 and 0, and
    // 0x00000001 holds 0 and 1, which gives 1.0.0.1.
    check::Equal(fixed->dwFileVersionMS, 0x00010000ul, "file version 1.0");
    check::Equal(fixed->dwFileVersionLS, 0x00000001ul, "file version .0.1");
    check::Equal(fixed->dwProductVersionMS, 0x00010000ul, "product version 1.0");
    check::Equal(fixed->dwProductVersionLS, 0x00000001ul, "product version .0.1");
  }
  WORD* translation = nullptr;
  // The translation entry is a language word followed by a code-page word, so at least 4 bytes are
  // needed before both are read.
  if (check::That(::VerQueryValueW(version.data(), L"\\VarFileInfo\\Translation",
                                   reinterpret_cast<void**>(&translation), &length) != 0 &&
                      length >= 4,
                  "translation")) {
    check::Equal(translation[0], WORD{0x0409}, "language English (United States)");
    check::Equal(translation[1], WORD{1252}, "code page 1252");
  }

  struct Text {
    const wchar_t* name;
    std::string expected;
    bool whole;  // else: contained
  };
  const Text texts[] = {
      {L"CompanyName", TORAVIN_MAKER_ID, true},    {L"LegalCopyright", TORAVIN_MAKER_ID, false},
      {L"FileDescription", "toravin_admin", true}, {L"FileVersion", "1.0.0+1", true},
      {L"InternalName", "toravin_admin", true},    {L"OriginalFilename", "toravin_admin.exe", true},
      {L"ProductName", "toravin_admin", true},     {L"ProductVersion", "1.0.0+1", true},
  };
  for (const Text& text : texts) {
    check::Row() = "version text " + Utf16ToUtf8(text.name);
    // Key 040904e4 is language 0x0409 followed by code page 1252 written as 04e4, the same pair
    // the translation check expects.
    const std::wstring key = std::wstring(L"\\StringFileInfo\\040904e4\\") + text.name;
    wchar_t* value = nullptr;
    if (!check::That(::VerQueryValueW(version.data(), key.c_str(), reinterpret_cast<void**>(&value), &length) != 0,
                     "present in the English (United States) table")) {
      continue;
    }
    const std::string actual = Utf16ToUtf8(value);
    if (text.whole) {
      check::Equal(actual, text.expected, "text");
    } else {
      check::That(actual.find(text.expected) != std::string::npos, "'" + actual + "' names " + text.expected);
    }
  }

  // Loading the program as a data file maps its resources without running it, so its icon and
  // manifest can be read.
  HMODULE image = ::LoadLibraryExW(program.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
  if (!check::That(image != nullptr, "the program loads as data")) {
    return;
  }

  check::Row() = "icon 101";
  HRSRC group = ::FindResourceW(image, MAKEINTRESOURCEW(101), MAKEINTRESOURCEW(14));
  if (check::That(group != nullptr, "icon group 101 exists")) {
#pragma pack(push, 1)
    // Packed to 1-byte alignment so the structs match the resource's byte layout; the checks read
    // only the first entry.
    struct IconGroupEntry {
      BYTE width, height, colour_count, reserved;
      WORD planes, bit_count;
      DWORD bytes;
      WORD id;
    };
    struct IconGroup {
      WORD reserved, type, count;
      IconGroupEntry entries[1];
    };
#pragma pack(pop)
    const auto* icons = static_cast<const IconGroup*>(::LockResource(::LoadResource(image, group)));
    check::Equal(icons->count, WORD{1}, "one image");
    check::Equal(icons->entries[0].width, BYTE{48}, "width");
    check::Equal(icons->entries[0].height, BYTE{48}, "height");
    check::Equal(icons->entries[0].bit_count, WORD{32}, "bits per pixel");
  }

  check::Row() = "manifest";
  // The manifest resource is not null-terminated, so its length comes from SizeofResource.
  HRSRC manifest_resource = ::FindResourceW(image, MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(24));
  if (check::That(manifest_resource != nullptr, "the process manifest (resource 1) exists")) {
    const std::string manifest(static_cast<const char*>(::LockResource(::LoadResource(image, manifest_resource))),
                               ::SizeofResource(image, manifest_resource));
    // Each setting is searched for as a substring, so attribute order and spacing in the manifest
    // do not matter.
    for (const char* setting : {"level=\"asInvoker\"", "uiAccess=\"false\"", ">PerMonitorV2<",
                                "Id=\"{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}\""}) {
      check::That(manifest.find(setting) != std::string::npos, std::string("the manifest has ") + setting);
    }
  }
  ::FreeLibrary(image);
}

// ---- The program, started --------------------------------------------------------

struct WindowGeometry {
  RECT window{};
  RECT client{};
};

// The window rectangle is in screen coordinates; the client rectangle starts at 0,0, so its right
// and bottom are the client width and height.
WindowGeometry Geometry(HWND window) {
  WindowGeometry geometry;
  ::GetWindowRect(window, &geometry.window);
  ::GetClientRect(window, &geometry.client);
  return geometry;
}

// The view is created with the client area's size.
std::string ViewControllerCreateLine(const WindowGeometry& geometry) {
  return "ViewControllerCreate width=" + std::to_string(geometry.client.right) +
         " height=" + std::to_string(geometry.client.bottom);
}

// The window once the first frame has shown it; a failed check otherwise.
HWND ShownWindow(const HostProcess& host) {
  // Only a visible window counts, and the program shows its window only after the first frame.
  HWND window = host.WaitForWindow(true);
  check::That(window != nullptr, "the window shows");
  return window;
}

void CheckClosesWithExitCodeZero(const HostProcess& host, HWND window) {
  // If the program does not exit in time, value_or gives 0xFFFFFFFF, which never equals 0, so a
  // hang shows up as a failed check.
  check::Equal(static_cast<long long>(host.CloseAndWait(window).value_or(~0ul)), 0,
               "closing the window ends the program with exit code 0");
}

std::string EngineCreateLine(size_t argument_count) {
  // The paths are relative to the program's folder and the entry point is empty; argc counts only
  // the arguments the engine receives, so no arguments gives argc=0.
  return "EngineCreate assets=\"data\\assets\" icu=\"data\\icudtl.dat\" "
         "app=\"data\\app.so\" entrypoint=\"\" options=0 argc=" +
         std::to_string(argument_count);
}

Lines Argument(std::initializer_list<const char*> arguments) {
  Lines lines;
  for (const char* argument : arguments) {
    lines.push_back(std::string("argument=") + argument);
  }
  return lines;
}

void CheckArguments() {
  struct Row {
    const char* name;
    std::wstring command_tail;
    Lines expected;
  };
  // A backslash is special only before a quote: the text "q\"r" gives q"r, while s\\t keeps both
  // of its backslashes.
  const Row rows[] = {
      {"a word and a quoted phrase", L"a \"b c\"", Argument({"a", "b c"})},
      {"an empty argument alone", L"\"\"", Argument({""})},
      {"an empty argument keeps its place", L"x \"\" y", Argument({"x", "", "y"})},
      {"escaped quote and plain backslashes", L"\"q\\\"r\" s\\\\t", Argument({"q\"r", "s\\\\t"})},
      {"non-ASCII text arrives as UTF-8", L"\u00e9t\u00e9 \U0001F9B7",
       Argument({"\xC3\xA9t\xC3\xA9", "\xF0\x9F\xA6\xB7"})},
      {"an unpaired surrogate becomes an empty text in its place", L"p \xD800 q", Argument({"p", "", "q"})},
      {"no arguments", L"", {}},
  };
  for (const Row& row : rows) {
    check::Row() = row.name;
    // Each row starts its own program; the HostProcess destructor ends it if closing did not.
    HostProcess host({row.command_tail, {}});
    HWND window = ShownWindow(host);
    if (window == nullptr) {
      continue;
    }
    check::Equal(host.LogLines("argument="), row.expected, "the engine's arguments");
    check::Equal(host.LogLines("EngineCreate"), Lines{EngineCreateLine(row.expected.size())}, "the engine project");
    CheckClosesWithExitCodeZero(host, window);
  }
}

void CheckDpiScaling() {
  struct Row {
    const char* name;
    const wchar_t* dpi;
    RECT expected;  // left, top, right, bottom
  };
  // Scaled values are truncated: 10 x 1.25 gives 12.
  const Row rows[] = {
      {"96 DPI", L"96", {10, 10, 10 + 1280, 10 + 720}},
      {"120 DPI", L"120", {12, 12, 12 + 1600, 12 + 900}},
      {"144 DPI", L"144", {15, 15, 15 + 1920, 15 + 1080}},
  };
  for (const Row& row : rows) {
    check::Row() = row.name;
    HostProcess host({L"", {{L"TORAVIN_STAND_IN_DPI", row.dpi}}});
    HWND window = ShownWindow(host);
    if (window == nullptr) {
      continue;
    }
    const WindowGeometry geometry = Geometry(window);
    check::Equal(geometry.window.left, row.expected.left, "left");
    check::Equal(geometry.window.top, row.expected.top, "top");
    check::Equal(geometry.window.right - geometry.window.left, row.expected.right - row.expected.left, "width");
    check::Equal(geometry.window.bottom - geometry.window.top, row.expected.bottom - row.expected.top, "height");
    check::Equal(host.LogLines("GetDpiForMonitor"), Lines{"GetDpiForMonitor monitor=nearest"},
                 "the DPI of the monitor nearest the origin");
    check::Equal(host.LogLines("ViewControllerCreate"), Lines{ViewControllerCreateLine(geometry)},
                 "the view has the client area's size");
    CheckClosesWithExitCodeZero(host, window);
  }
}

// The view is the window's first child. GetWindowRect gives screen coordinates, and
// MapWindowPoints turns both corners of the RECT into the parent's client coordinates, so an exact
// match means the view fills the client area with no gap or overlap.
bool ViewCoversClientArea(HWND window) {
  HWND view = ::GetWindow(window, GW_CHILD);
  if (view == nullptr) {
    return false;
  }
  RECT client{};
  ::GetClientRect(window, &client);
  RECT frame{};
  ::GetWindowRect(view, &frame);
  ::MapWindowPoints(HWND_DESKTOP, window, reinterpret_cast<POINT*>(&frame), 2);
  return ::EqualRect(&client, &frame);
}

void CheckStartAndClose() {
  check::Row() = "start";
  HostProcess host({L"", {}});
  HWND window = ShownWindow(host);
  if (window == nullptr) {
    return;
  }
  const WindowGeometry geometry = Geometry(window);
  // Order matters here: the DPI is queried before the engine is created, the view is sized from
  // the client area, each plugin is registered, then the view is embedded and the first frame
  // drawn. The frame runs while the window is hidden, and the window is visible when the callback
  // returns.
  const Lines expected_start = {
      "GetDpiForMonitor monitor=nearest",
      EngineCreateLine(0),
      ViewControllerCreateLine(geometry),
      "GetPluginRegistrar AudioPlayerPlugin",
      "SetMethodCallHandler registrar=AudioPlayerPlugin "
      "channel=AudioPlayerPluginRegisterWithRegistrar",
      "GetPluginRegistrar FileSelectorPlugin",
      "SetMethodCallHandler registrar=FileSelectorPlugin "
      "channel=FileSelectorPluginRegisterWithRegistrar",
      "GetPluginRegistrar SecureStoragePlugin",
      "SetMethodCallHandler registrar=SecureStoragePlugin "
      "channel=SecureStoragePluginRegisterWithRegistrar",
      "GetPluginRegistrar UrlLauncherPlugin",
      "SetMethodCallHandler registrar=UrlLauncherPlugin "
      "channel=UrlLauncherPluginRegisterWithRegistrar",
      // Embedded before the first frame is asked for; hidden until it is drawn.
      "SetNextFrameCallback view_root=toravin_admin",
      "ForceRedraw",
      "Frame window_visible=0",
      "NextFrameCallback returned window_visible=1",
  };
  // The window shows from inside the callback, before it returns.
  Eventually([&] { return host.EngineLog().size() >= expected_start.size(); });
  // EngineLog leaves out the title-bar calls, which depend on the registry theme value, so this
  // order holds whatever that value is.
  check::Equal(host.EngineLog(), expected_start, "the engine's calls up to the first frame");
  const LONG style = ::GetWindowLongW(window, GWL_STYLE);
  // Every bit of the mask has to be set, not just some of them.
  check::That((style & 0x00CF0000) == 0x00CF0000, "an overlapped window");
  check::That(ViewCoversClientArea(window), "the view covers the client area");

  struct Size {
    int width;
    int height;
  };
  // The view's size is polled rather than read once, so a resize the program completes a little
  // later still passes.
  for (const Size size : {Size{800, 600}, Size{1500, 900}, Size{420, 300}}) {
    check::Row() = "resize to " + std::to_string(size.width) + "x" + std::to_string(size.height);
    ::SetWindowPos(window, nullptr, 0, 0, size.width, size.height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    check::That(Eventually([&] { return ViewCoversClientArea(window); }), "the view covers the client area");
  }

  check::Row() = "close";
  CheckClosesWithExitCodeZero(host, window);
  const Lines log = host.EngineLog();
  // An empty log compares as an empty string and fails instead of reading past the end.
  check::Equal(log.empty() ? std::string() : log.back(), std::string("ViewControllerDestroy"),
               "the view controller is destroyed last");
}

void CheckFontChange() {
  struct Row {
    const char* name;
    const wchar_t* claim;  // the stand-in controller's claimed message:result
    long long expected_result;
    size_t expected_reloads;
  };
  const Row rows[] = {
      {"the engine reloads its fonts", L"", 0, 1},
      {"a message the engine handles goes no further", L"29:7", 7, 0},
  };
  for (const Row& row : rows) {
    check::Row() = row.name;
    HostProcess host({L"", {{L"TORAVIN_STAND_IN_CLAIM", row.claim}}});
    HWND window = ShownWindow(host);
    if (window == nullptr) {
      continue;
    }
    // SendMessageW waits for the other process to handle the message, so both the result and the
    // log are complete when it returns.
    const LRESULT result = ::SendMessageW(window, WM_FONTCHANGE, 0, 0);
    check::Equal(static_cast<long long>(result), row.expected_result, "the message's result");
    check::Equal(static_cast<long long>(host.LogLines("ReloadSystemFonts").size()),
                 static_cast<long long>(row.expected_reloads), "font reloads");
    CheckClosesWithExitCodeZero(host, window);
  }
}

// Either failure must end the program with exit code 1 and the same message, before any plugin is
// registered or any frame drawn.
void CheckFailingEngine() {
  struct Row {
    const char* name;
    const wchar_t* fail;
    const char* failure_line;
  };
  const Row rows[] = {
      {"the engine is not created", L"engine", "EngineCreate failed"},
      {"the view controller is not created", L"controller", "ViewControllerCreate failed"},
  };
  for (const Row& row : rows) {
    check::Row() = row.name;
    // No window is waited for: the program has to exit on its own.
    HostProcess host({L"", {{L"TORAVIN_STAND_IN_FAIL", row.fail}}});
    check::Equal(static_cast<long long>(host.WaitForExit().value_or(~0ul)), 1, "exit code");
    std::string error = host.StandardError();
    // Trailing CR and LF are stripped, so a line ending of either style compares equal.
    while (!error.empty() && (error.back() == '\n' || error.back() == '\r')) {
      error.pop_back();
    }
    check::Equal(error, std::string("Failed to create view controller."), "standard error");
    check::Equal(host.LogLines(row.failure_line), Lines{row.failure_line}, "the failure");
    check::Equal(host.LogLines("GetPluginRegistrar"), Lines{}, "no plugin registered");
    check::Equal(host.LogLines("Frame"), Lines{}, "no frame");
  }
}

// ---- Title bar theme ----------------------------------------------------------

constexpr wchar_t kPersonalizeKey[] = L"Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize";

// The kind chooses whether AppsUseLightTheme is absent, a REG_DWORD, or the same number written as
// text; the number is not used for kMissing.
struct ThemeSetting {
  enum Kind { kMissing, kNumber, kText } kind;
  DWORD number;
};

// Any existing value is deleted first, so kMissing leaves no value at all. The writes go to the
// current user's registry, which the started program reads.
void WriteThemeSetting(const ThemeSetting& setting) {
  HKEY key = nullptr;
  ::RegCreateKeyExW(HKEY_CURRENT_USER, kPersonalizeKey, 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key, nullptr);
  ::RegDeleteValueW(key, L"AppsUseLightTheme");
  if (setting.kind == ThemeSetting::kNumber) {
    ::RegSetValueExW(key, L"AppsUseLightTheme", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&setting.number),
                     sizeof(setting.number));
  } else if (setting.kind == ThemeSetting::kText) {
    // kText writes the decimal digits, so 0 becomes "0", and the size counts the terminator too.
    const std::wstring text = std::to_wstring(setting.number);
    ::RegSetValueExW(key, L"AppsUseLightTheme", 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                     static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t)));
  }
  ::RegCloseKey(key);
}

// The log line expected for the title-bar attribute; the rows expect value 1 when the light-theme
// setting is 0 and value 0 when it is 1.
std::string DarkMode(int value) {
  return "DwmSetWindowAttribute window=toravin_admin attribute=20 size=4 value=" + std::to_string(value);
}

// The setting is written before each start and changed before the colourisation message. That
// message is sent synchronously, so the log already holds any new call when the check reads it.
void CheckTitleBarTheme() {
  struct Row {
    const char* name;
    ThemeSetting at_start;
    Lines expected_at_start;
    ThemeSetting switched_to;  // before the colourisation-change message
    Lines expected_after_change;
  };
  const Row rows[] = {
      {"dark, then light",
       {ThemeSetting::kNumber, 0},
       {DarkMode(1)},
       {ThemeSetting::kNumber, 1},
       {DarkMode(1), DarkMode(0)}},
      {"light, then dark",
       {ThemeSetting::kNumber, 1},
       {DarkMode(0)},
       {ThemeSetting::kNumber, 0},
       {DarkMode(0), DarkMode(1)}},
      {"no value: the title bar is left alone", {ThemeSetting::kMissing, 0}, {}, {ThemeSetting::kMissing, 0}, {}},
      {"a text value is not a 32-bit value", {ThemeSetting::kText, 0}, {}, {ThemeSetting::kText, 0}, {}},
  };
  for (const Row& row : rows) {
    check::Row() = row.name;
    WriteThemeSetting(row.at_start);
    HostProcess host({L"", {}});
    HWND window = ShownWindow(host);
    if (window == nullptr) {
      continue;
    }
    check::Equal(host.LogLines("Dwm"), row.expected_at_start, "at creation");
    WriteThemeSetting(row.switched_to);
    ::SendMessageW(window, WM_DWMCOLORIZATIONCOLORCHANGED, 0, 0);
    check::Equal(host.LogLines("Dwm"), row.expected_after_change, "after the colourisation change");
    CheckClosesWithExitCodeZero(host, window);
  }
  // Removes the value after the last row so that no later run starts with a leftover theme.
  WriteThemeSetting({ThemeSetting::kMissing, 0});
}

// A named group of checks; main runs exactly one group, chosen by its name.
struct Group {
  const char* name;
  void (*run)();
};

const Group kGroups[] = {
    {"utf16_to_utf8", CheckUtf16ToUtf8},
    {"window", CheckWindow},
    {"resources", CheckResources},
    {"arguments", CheckArguments},
    {"dpi", CheckDpiScaling},
    {"start_and_close", CheckStartAndClose},
    {"font_change", CheckFontChange},
    {"failing_engine", CheckFailingEngine},
    {"title_bar_theme", CheckTitleBarTheme},
};

}  // namespace

// Exit code 2 means a usage error or an unknown group, 1 means a check failed, 0 means all passed.
// Failures are counted across the whole group, so the verdict comes only after every check has
// run.
int main(int argc, char** argv) {
  if (argc != 2) {
    std::printf("usage: host_checks <group>\n");
    return 2;
  }
  for (const Group& group : kGroups) {
    if (std::strcmp(group.name, argv[1]) == 0) {
      group.run();
      std::printf("%s: %s\n", group.name, check::Failures() == 0 ? "passed" : "FAILED");
      return check::Failures() == 0 ? 0 : 1;
    }
  }
  std::printf("unknown group %s\n", argv[1]);
  return 2;
}
