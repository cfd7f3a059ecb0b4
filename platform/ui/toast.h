// Toasts: short notices at the top right of the window, above everything,
// with a close button, closing by themselves after their display time.
#pragma once

#include <optional>

#include <QObject>
#include <QString>

namespace ui {

enum class ToastType { Success, Error, Info };
enum class ToastStyle { Flat, Filled };

struct ToastOptions {
  ToastType type = ToastType::Info;
  ToastStyle style = ToastStyle::Flat;
  QString title;
  std::optional<QString> description;
  int autoCloseMs = 4000;
  int animationMs = 300;  // entry and exit
};

// Where toasts are raised; the toast layer of the window shows them. Tests
// may listen to `raised` as well.
class Toasts : public QObject {
  Q_OBJECT
 public:
  static Toasts& instance();
  static void show(const ToastOptions& options) { emit instance().raised(options); }

 signals:
  void raised(const ui::ToastOptions& options);

 private:
  Toasts() = default;
};

}  // namespace ui
