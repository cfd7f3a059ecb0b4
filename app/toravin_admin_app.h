#pragma once

#include "ui/app_frame.h"

namespace ui {
class Navigator;
}

// The root view: a progress indicator while the stored session is examined,
// then the main layout when signed in, else the sign-in screen; the theme
// mode of the theme holder; the toast layer over everything.
class ToravinAdminApp : public ui::AppFrame {
  Q_OBJECT
 public:
  static constexpr const char kTitle[] = "Toravin Admin";

  explicit ToravinAdminApp(QWidget* parent = nullptr);

  enum class HomeKind { None, Progress, Main, Login };
  HomeKind homeKind() const { return homeKind_; }

  // After signing in or out: every screen of `navigator` (none when null)
  // gives way to the main layout or the sign-in screen. The root may have
  // chosen that home already, as the session changed; it is then kept. So the
  // screens need not know one another.
  static void showSignedIn(ui::Navigator* navigator);
  static void showSignedOut(ui::Navigator* navigator);

 private:
  void rebuild();

  HomeKind homeKind_ = HomeKind::None;
};
