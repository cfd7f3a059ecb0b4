/*
 * Helpers for the end-to-end programs: running a tool with a time limit and merged output,
 * starting a private Xvfb and making it DISPLAY, running a callback on that display and stopping
 * it after, and grabbing a window's pixels. The Xvfb child reports its display number through a
 * pipe.
 */
#include "e2e_support.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>
#include <sys/prctl.h>
#include <sys/wait.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <QGuiApplication>
#include <QPixmap>
#include <QProcess>
#include <QScreen>

namespace e2e {

Run run(const QString& program, const QStringList& args) {
  QProcess process;
  process.setProcessChannelMode(QProcess::MergedChannels);
  process.start(program, args);
  // After 15 s the tool is killed and reaped, giving code -1 and a message.
  if (!process.waitForFinished(15000)) {
    process.kill();
    process.waitForFinished(5000);
    return {-1, "did not finish: " + program.toUtf8()};
  }
  // A crash gives -1 whatever exit code Qt reports.
  return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1, process.readAll()};
}

void dieWithParent() { ::prctl(PR_SET_PDEATHSIG, SIGKILL); }

pid_t startOwnDisplay(const char* size) {
  int pipeFds[2];
  if (::pipe(pipeFds) != 0) return 0;
  const pid_t pid = ::fork();
  if (pid < 0) return 0;
  if (pid == 0) {
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    ::close(pipeFds[0]);
    const int null = ::open("/dev/null", O_RDWR);
    ::dup2(null, 1);
    ::dup2(null, 2);
    // With -displayfd, Xvfb writes its display number and a newline to this inherited descriptor.
    const std::string fd = std::to_string(pipeFds[1]);
    ::execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", size, "-nolisten", "tcp",
             static_cast<char*>(nullptr));
    ::_exit(127);
  }
  ::close(pipeFds[1]);
  std::string number;
  pollfd wait{pipeFds[0], POLLIN, 0};
  char c = 0;
  while (::poll(&wait, 1, 15000) == 1 && ::read(pipeFds[0], &c, 1) == 1 && c != '\n') number += c;
  ::close(pipeFds[0]);
  // Nothing read means Xvfb never reported, for instance because exec failed with 127. It is
  // killed and reaped.
  if (number.empty()) {
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
    return 0;
  }
  ::setenv("DISPLAY", (":" + number).c_str(), 1);
  return pid;
}

int onOwnDisplay(const char* program, const char* size, const std::function<int()>& exec) {
  const pid_t display = startOwnDisplay(size);
  if (display == 0) {
    std::fprintf(stderr, "%s: Xvfb did not start\n", program);
    return 1;
  }
  const int code = exec();
  ::kill(display, SIGTERM);
  ::waitpid(display, nullptr, 0);
  return code;
}

QImage grabWindow(const QString& window) {
  // The window id is read as decimal; toULongLong gives 0 for text that is not a number.
  return QGuiApplication::primaryScreen()
      ->grabWindow(window.toULongLong())
      .toImage()
      .convertToFormat(QImage::Format_RGB32);
}

}  // namespace e2e
