// Where holders and services raise toasts. The core knows no toolkit: the
// root view forwards each notice to the window's toast layer.
#pragma once

#include <optional>

#include <QObject>
#include <QString>

enum class ToastKind { Success, Error, Info };
enum class ToastLook { Flat, Filled };

struct ToastNotice {
  ToastKind kind = ToastKind::Info;
  ToastLook look = ToastLook::Flat;
  QString title;
  std::optional<QString> description;
  int autoCloseMs = 4000;
  int animationMs = 300;  // entry and exit
};

class ToastHub : public QObject {
  Q_OBJECT
 public:
  static ToastHub& instance();
  static void show(const ToastNotice& notice) { emit instance().raised(notice); }

 signals:
  void raised(const ToastNotice& notice);

 private:
  ToastHub() = default;
};
