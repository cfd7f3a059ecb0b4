/*
 * Creates top-level windows sized by their monitor's DPI and routes their messages to C++ objects.
 * Open registers the window class on first use and creates the hidden window with the object as
 * its creation parameter. WindowProcedure stores that pointer on WM_NCCREATE and forwards later
 * messages to HandleMessage. A single embedded child window is kept filling the client area and
 * given focus as messages arrive. A live-object count decides when Close unregisters the class.
 */
#include "win32_window.h"

#include <dwmapi.h>

#include "engine_embedding.h"
#include "resources/resource.h"

namespace {

constexpr const wchar_t kWindowClassName[] = L"TORAVIN_ADMIN_WINDOW";

// The desktop window manager's immersive dark-mode attribute; Debian's mingw
// headers do not name it.
constexpr DWORD kDwmwaUseImmersiveDarkMode = 20;

constexpr const wchar_t kPersonalizeKey[] = L"Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize";
constexpr const wchar_t kAppsUseLightThemeValue[] = L"AppsUseLightTheme";

// Live Win32Window objects; the class is unregistered when the last one goes.
int g_active_window_count = 0;

using EnableNonClientDpiScalingFunction = BOOL(WINAPI*)(HWND);

// Truncates toward zero: at 144 DPI the factor is 1.5, so 1280 becomes 1920 and 10 becomes 15.
int Scale(int source, double scale_factor) { return static_cast<int>(source * scale_factor); }

// Title bar and borders follow the DPI where the system offers it (it is
// missing before Windows 10 1607, so it is looked up by name).
void EnableFullDpiSupportIfAvailable(HWND window) {
  HMODULE user32 = ::LoadLibraryA("User32.dll");
  if (user32 == nullptr) {
    return;
  }
  auto enable_non_client_dpi_scaling = reinterpret_cast<EnableNonClientDpiScalingFunction>(
      reinterpret_cast<void*>(::GetProcAddress(user32, "EnableNonClientDpiScaling")));
  if (enable_non_client_dpi_scaling != nullptr) {
    enable_non_client_dpi_scaling(window);
  }
  ::FreeLibrary(user32);
}

}  // namespace

// Registers the window class on first need and unregisters it with the last
// window object.
class WindowClassRegistry {
 public:
  static WindowClassRegistry& GetInstance() {
    static WindowClassRegistry registry;
    return registry;
  }

  // Registers at most once between unregistrations; the flag, not the system's result, decides
  // whether to try again.
  const wchar_t* GetWindowClass() {
    if (!class_registered_) {
      WNDCLASSW window_class{};
      window_class.style = CS_HREDRAW | CS_VREDRAW;
      window_class.lpfnWndProc = Win32Window::WindowProcedure;
      window_class.cbClsExtra = 0;
      window_class.cbWndExtra = 0;
      window_class.hInstance = ::GetModuleHandleW(nullptr);
      window_class.hIcon = ::LoadIconW(window_class.hInstance, MAKEINTRESOURCEW(IDI_APP_ICON));
      window_class.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
      window_class.hbrBackground = nullptr;
      window_class.lpszMenuName = nullptr;
      window_class.lpszClassName = kWindowClassName;
      // A failed registration shows as a window that cannot be created.
      ::RegisterClassW(&window_class);
      class_registered_ = true;
    }
    return kWindowClassName;
  }

  void UnregisterWindowClass() {
    ::UnregisterClassW(kWindowClassName, nullptr);
    class_registered_ = false;
  }

 private:
  WindowClassRegistry() = default;

  bool class_registered_ = false;
};

Win32Window::Win32Window() { ++g_active_window_count; }

// The count drops before Close, so the destructor of the last object is the one that unregisters
// the class.
Win32Window::~Win32Window() {
  --g_active_window_count;
  Close();
}

bool Win32Window::Open(const std::wstring& title, const Point& origin, const Size& size) {
  Close();

  const wchar_t* window_class = WindowClassRegistry::GetInstance().GetWindowClass();

  const POINT target_point = {static_cast<LONG>(origin.x), static_cast<LONG>(origin.y)};
  HMONITOR monitor = ::MonitorFromPoint(target_point, MONITOR_DEFAULTTONEAREST);
  const unsigned int dpi = EngineGetDpiForMonitor(monitor);
  // 96 DPI is the unscaled baseline, where the factor is 1.
  const double scale_factor = dpi / 96.0;

  // WS_VISIBLE is left out, so the window starts hidden; `this` travels as the creation parameter
  // that WindowProcedure picks up on WM_NCCREATE.
  HWND window =
      ::CreateWindowExW(0, window_class, title.c_str(), WS_OVERLAPPEDWINDOW, Scale(origin.x, scale_factor),
                        Scale(origin.y, scale_factor), Scale(size.width, scale_factor),
                        Scale(size.height, scale_factor), nullptr, nullptr, ::GetModuleHandleW(nullptr), this);
  if (window == nullptr) {
    return false;
  }

  // The title bar follows the user's theme before the window is ever shown.
  ApplyTitleBarTheme(window);

  return OnWindowCreated();
}

bool Win32Window::ShowNormal() { return ::ShowWindow(window_handle_, SW_SHOWNORMAL); }

void Win32Window::Close() {
  // The subclass's cleanup runs first, while the window handle is still valid.
  OnWindowDestroyed();
  if (window_handle_ != nullptr) {
    ::DestroyWindow(window_handle_);
    window_handle_ = nullptr;
  }
  // Only when no Win32Window object is left; any object still alive keeps the class registered.
  if (g_active_window_count == 0) {
    WindowClassRegistry::GetInstance().UnregisterWindowClass();
  }
}

void Win32Window::EmbedChildContent(HWND content) {
  // Remembered so that WM_SIZE and WM_ACTIVATE can resize and focus it later.
  child_content_ = content;
  ::SetParent(content, window_handle_);
  const RECT frame = ClientArea();
  ::MoveWindow(content, frame.left, frame.top, frame.right - frame.left, frame.bottom - frame.top, TRUE);
  ::SetFocus(child_content_);
}

void Win32Window::SetQuitOnDestroy(bool quit_on_destroy) { quit_on_destroy_ = quit_on_destroy; }

RECT Win32Window::ClientArea() const {
  RECT frame{};
  ::GetClientRect(window_handle_, &frame);
  return frame;
}

LRESULT Win32Window::HandleMessage(HWND window, UINT message, WPARAM wparam, LPARAM lparam) noexcept {
  switch (message) {
    case WM_DESTROY:
      // Cleared before Close, because the window is already being destroyed and must not be
      // destroyed a second time.
      window_handle_ = nullptr;
      Close();
      if (quit_on_destroy_) {
        ::PostQuitMessage(0);
      }
      return 0;

    case WM_DPICHANGED: {
      // lparam points at the rectangle the system proposes for the new DPI; applying it resizes
      // the window, and the WM_SIZE that follows resizes the child.
      const RECT* suggested = reinterpret_cast<const RECT*>(lparam);
      ::SetWindowPos(window, nullptr, suggested->left, suggested->top, suggested->right - suggested->left,
                     suggested->bottom - suggested->top, SWP_NOZORDER | SWP_NOACTIVATE);
      return 0;
    }

    case WM_SIZE: {
      if (child_content_ != nullptr) {
        const RECT frame = ClientArea();
        ::MoveWindow(child_content_, frame.left, frame.top, frame.right - frame.left, frame.bottom - frame.top, TRUE);
      }
      return 0;
    }

    // Activation hands keyboard focus back to the child, so input reaches the embedded content.
    case WM_ACTIVATE:
      if (child_content_ != nullptr) {
        ::SetFocus(child_content_);
      }
      return 0;

    // A change of the system's colours rereads the light or dark setting.
    case WM_DWMCOLORIZATIONCOLORCHANGED: ApplyTitleBarTheme(window); return 0;
  }
  return ::DefWindowProcW(window, message, wparam, lparam);
}

bool Win32Window::OnWindowCreated() { return true; }

void Win32Window::OnWindowDestroyed() {}

LRESULT CALLBACK Win32Window::WindowProcedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam) noexcept {
  // WM_NCCREATE carries `this` from Open; it is stored first so that every later message finds its
  // object, while messages arriving earlier get default processing only.
  if (message == WM_NCCREATE) {
    const auto* create_struct = reinterpret_cast<const CREATESTRUCTW*>(lparam);
    ::SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create_struct->lpCreateParams));
    auto* that = static_cast<Win32Window*>(create_struct->lpCreateParams);
    EnableFullDpiSupportIfAvailable(window);
    // Set here rather than after CreateWindowExW returns, because messages sent during creation
    // already reach HandleMessage.
    that->window_handle_ = window;
  } else if (Win32Window* that = GetThisFromHandle(window)) {
    return that->HandleMessage(window, message, wparam, lparam);
  }
  return ::DefWindowProcW(window, message, wparam, lparam);
}

Win32Window* Win32Window::GetThisFromHandle(HWND window) noexcept {
  return reinterpret_cast<Win32Window*>(::GetWindowLongPtrW(window, GWLP_USERDATA));
}

void Win32Window::ApplyTitleBarTheme(HWND window) {
  DWORD light_mode = 0;
  DWORD light_mode_size = sizeof(light_mode);
  const LSTATUS result = ::RegGetValueW(HKEY_CURRENT_USER, kPersonalizeKey, kAppsUseLightThemeValue, RRF_RT_REG_DWORD,
                                        nullptr, &light_mode, &light_mode_size);
  if (result == ERROR_SUCCESS) {
    // AppsUseLightTheme 0 means dark; when the value cannot be read, the title bar keeps its
    // current look.
    BOOL enable_dark_mode = light_mode == 0;
    ::DwmSetWindowAttribute(window, kDwmwaUseImmersiveDarkMode, &enable_dark_mode, sizeof(enable_dark_mode));
  }
}
