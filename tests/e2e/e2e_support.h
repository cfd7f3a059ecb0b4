// What the programs that drive a real bundle share: running a tool, an X
// display of their own, and children that die with them.
#pragma once

#include <sys/types.h>

#include <functional>

#include <QByteArray>
#include <QImage>
#include <QString>
#include <QStringList>

namespace e2e {

struct Run {
  int code = -1;
  QByteArray out;
};

// Runs a program to its end (15 s at most), its output and errors merged.
Run run(const QString& program, const QStringList& args);

// For QProcess::setChildProcessModifier: the child is killed when we die.
void dieWithParent();

// An X display of the program's own, made its DISPLAY: windows of tests
// running beside it on the session's display would otherwise cover the
// bundle's window, take its clicks and spoil its grabs. Call before any
// thread exists; gives Xvfb's process id, or 0.
pid_t startOwnDisplay(const char* size);

// Runs `exec` (a QTest run inside its own QApplication) on a display of its
// own of that size, and ends the display after; the exit code, or 1 when no
// display started.
int onOwnDisplay(const char* program, const char* size, const std::function<int()>& exec);

// The window's pixels as the X server has them.
QImage grabWindow(const QString& window);

}  // namespace e2e
