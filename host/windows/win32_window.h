// A top-level window scaled to its monitor's DPI, with a title bar that follows
// the user's light or dark setting and one child window filling its client
// area. Subclasses react to creation, messages and destruction.
#pragma once

#include <windows.h>

#include <string>

class Win32Window {
 public:
  struct Point {
    int x;
    int y;
  };
  struct Size {
    int width;
    int height;
  };

  Win32Window();
  virtual ~Win32Window();

  Win32Window(const Win32Window&) = delete;
  Win32Window& operator=(const Win32Window&) = delete;

  // Creates the window hidden, at `origin` with `size` in logical units scaled
  // by the DPI of the nearest monitor. True when the window and its content
  // were created. A window object has at most one window: an open one is
  // closed first.
  bool Open(const std::wstring& title, const Point& origin, const Size& size);

  // Shows the window in its normal state.
  bool ShowNormal();

  // Destroys the window.
  void Close();

  // Makes `content` a child of this window, covering its client area.
  void EmbedChildContent(HWND content);

  // Posts the quit message when the window is destroyed.
  void SetQuitOnDestroy(bool quit_on_destroy);

  RECT ClientArea() const;

 protected:
  // Handles the window's messages; an unhandled one gets default processing.
  virtual LRESULT HandleMessage(HWND window, UINT message, WPARAM wparam, LPARAM lparam) noexcept;

  // Runs once the window exists; false makes Open fail.
  virtual bool OnWindowCreated();

  // Runs when the window is being destroyed.
  virtual void OnWindowDestroyed();

 private:
  friend class WindowClassRegistry;

  static LRESULT CALLBACK WindowProcedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam) noexcept;
  static Win32Window* GetThisFromHandle(HWND window) noexcept;
  static void ApplyTitleBarTheme(HWND window);

  bool quit_on_destroy_ = false;
  HWND window_handle_ = nullptr;
  HWND child_content_ = nullptr;
};
