// A session bus of the test's own, started before the application exists so
// that its session bus is this one and the keyring of the test session stays
// out. The bus ends with the object.
#pragma once

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include <unistd.h>
#include <sys/types.h>

class PrivateSessionBus {
 public:
  PrivateSessionBus() {
    // No service files: a name nobody owns stays unowned instead of starting
    // the desktop's own keyring on this bus.
    char config[] = "/tmp/private-session-bus-XXXXXX";
    const int file = ::mkstemp(config);
    if (file < 0) return;
    const char text[] =
        "<busconfig><type>session</type><listen>unix:tmpdir=/tmp</listen>"
        "<policy context=\"default\"><allow send_destination=\"*\" eavesdrop=\"true\"/>"
        "<allow eavesdrop=\"true\"/><allow own=\"*\"/></policy></busconfig>";
    const bool written = ::write(file, text, sizeof text - 1) == ssize_t(sizeof text - 1);
    ::close(file);
    const std::string command =
        std::string("dbus-daemon --config-file=") + config + " --fork --print-address=1 --print-pid=1";
    FILE* daemon = written ? ::popen(command.c_str(), "r") : nullptr;
    configPath_ = config;
    if (daemon == nullptr) return;
    char address[512] = {};
    char pid[32] = {};
    const bool read = std::fgets(address, sizeof address, daemon) && std::fgets(pid, sizeof pid, daemon);
    ::pclose(daemon);
    if (!read) return;
    address[std::strcspn(address, "\n")] = '\0';
    ::setenv("DBUS_SESSION_BUS_ADDRESS", address, 1);
    pid_ = static_cast<pid_t>(std::atoi(pid));
  }
  ~PrivateSessionBus() {
    if (pid_ > 0) ::kill(pid_, SIGTERM);
    if (!configPath_.empty()) ::unlink(configPath_.c_str());
  }
  PrivateSessionBus(const PrivateSessionBus&) = delete;
  PrivateSessionBus& operator=(const PrivateSessionBus&) = delete;

  bool ok() const { return pid_ > 0; }

 private:
  pid_t pid_ = 0;
  std::string configPath_;
};
