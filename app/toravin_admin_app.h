#pragma once

#include "ui/app_frame.h"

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

 private:
  void rebuild();

  HomeKind homeKind_ = HomeKind::None;
};
