/*
 * Host windows live in a process-wide map from a counter handle to the widget, filled by the
 * constructor and emptied by the destructor, so find gives null once a window is gone. Each window
 * holds its embedded view in a margin-free layout, and closing one posts a check that quits the
 * loop when no host window remains visible.
 */
#include "host_window.h"

#include <map>

#include <QCloseEvent>
#include <QCoreApplication>
#include <QVBoxLayout>

namespace {

std::map<uintptr_t, HostWindow*>& windows() {
  static std::map<uintptr_t, HostWindow*> all;
  return all;
}

// Handles start at 1 and only increase, so 0 can stand for no window and a destroyed window's
// handle finds nothing.
uintptr_t nextHandle() {
  static uintptr_t last = 0;
  return ++last;
}

}  // namespace

HostWindow::HostWindow(const QString& title, const QRect& geometry) : handle_(nextHandle()) {
  setWindowTitle(title);
  setGeometry(geometry);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  windows()[handle_] = this;
}

HostWindow::~HostWindow() { windows().erase(handle_); }

HostWindow* HostWindow::find(uintptr_t handle) {
  auto found = windows().find(handle);
  return found == windows().end() ? nullptr : found->second;
}

bool HostWindow::anyExists() { return !windows().empty(); }

bool HostWindow::anyVisible() {
  for (const auto& [handle, window] : windows()) {
    if (window->isVisible()) return true;
  }
  return false;
}

void HostWindow::embed(QWidget* content) {
  if (content == nullptr) return;
  layout()->addWidget(content);
  content->show();
  content->setFocus();
}

void HostWindow::closeEvent(QCloseEvent* event) {
  QWidget::closeEvent(event);
  if (!event->isAccepted()) return;
  // Hidden only after this returns; look once the close is complete.
  QMetaObject::invokeMethod(
      this,
      [] {
        if (!HostWindow::anyVisible()) QCoreApplication::exit(0);
      },
      Qt::QueuedConnection);
}
