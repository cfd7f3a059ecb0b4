// The Linux host's top-level window, handed to the host as a number. Closing
// the last one ends EngineRunLoop.
#pragma once

#include <cstdint>

#include <QWidget>

class HostWindow : public QWidget {
  Q_OBJECT

 public:
  HostWindow(const QString& title, const QRect& geometry);
  ~HostWindow() override;

  uintptr_t handle() const { return handle_; }
  // Null for a handle that names no window (never made, or gone).
  static HostWindow* find(uintptr_t handle);
  static bool anyExists();
  static bool anyVisible();

  void embed(QWidget* content);

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  uintptr_t handle_;
};
