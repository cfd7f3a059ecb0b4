// A stand-in application library for the engine and host tests. It reports
// what it sees (its arguments, whether its window was visible at its first
// paint, when the window shows, which plugin channels answer) as lines on
// standard output and through test_app_report(), and with the argument
// "--stdin-commands" closes its window when it reads "close".
// test_app_reset() forgets what was reported so far.
#include <cstdio>
#include <string>

#include <QLabel>
#include <QPaintEvent>
#include <QSocketNotifier>
#include <QTimer>
#include <QWindow>
#include <nlohmann/json.hpp>

#include "engine_app.h"

#define TEST_APP_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

nlohmann::ordered_json report = nlohmann::ordered_json::object();

void note(const std::string& key, nlohmann::ordered_json value) {
  std::printf("%s %s\n", key.c_str(), value.dump().c_str());
  std::fflush(stdout);
  report[key] = std::move(value);
}

class ProbeRoot : public QLabel {
 public:
  ProbeRoot() : QLabel(QStringLiteral("test application")) {
    setTextFormat(Qt::PlainText);
    setAlignment(Qt::AlignCenter);
  }

 protected:
  void paintEvent(QPaintEvent* event) override {
    QLabel::paintEvent(event);
    if (!painted_) {
      painted_ = true;
      note("first_paint", {{"window_visible", window()->isVisible()}, {"width", width()}, {"height", height()}});
    }
  }

 private:
  bool painted_ = false;
};

void watchForShow(QWidget* root) {
  auto* poll = new QTimer(root);
  QObject::connect(poll, &QTimer::timeout, root, [root, poll] {
    QWidget* window = root->window();
    if (!window->isVisible() || !window->windowHandle() || !window->windowHandle()->isExposed()) {
      return;
    }
    poll->stop();
    note("shown", {{"title", window->windowTitle().toStdString()},
                   {"window_id", static_cast<uint64_t>(window->winId())},
                   {"root_width", root->width()},
                   {"root_height", root->height()}});
  });
  poll->start(10);
}

// Arguments that are not an object are refused by every registered plugin,
// so an error answer tells a registered channel from an absent one.
void probeChannels() {
  for (const char* channel : {engine::channels::kAudioPlayer, engine::channels::kFileSelector,
                              engine::channels::kSecureStorage, engine::channels::kUrlLauncher}) {
    engine::invokeMethod(channel, "probe", "not an object", [channel](engine::MethodResult r) {
      note(std::string("channel ") + channel,
           r.kind == engine::MethodResult::Kind::Error ? r.errorCode : std::string("not_implemented"));
    });
  }
}

void acceptCommands(QWidget* root) {
  auto* notifier = new QSocketNotifier(0, QSocketNotifier::Read, root);
  QObject::connect(notifier, &QSocketNotifier::activated, root, [root, notifier] {
    char line[64] = {};
    if (std::fgets(line, sizeof line, stdin) == nullptr) {
      notifier->setEnabled(false);
      return;
    }
    if (std::string(line).starts_with("close")) root->window()->close();
  });
}

void start(const char* entry, int argc, const char** argv) {
  nlohmann::ordered_json arguments = nlohmann::ordered_json::array();
  bool commands = false;
  for (int i = 0; i < argc; ++i) {
    arguments.push_back(argv[i]);
    commands = commands || std::string(argv[i]) == "--stdin-commands";
  }
  note("entry", entry);
  note("args", arguments);
  auto* root = new ProbeRoot;
  engine::runApp(root);
  watchForShow(root);
  probeChannels();
  if (commands) acceptCommands(root);
}

}  // namespace

TEST_APP_EXPORT void engine_entrypoint_main(int argc, const char** argv) { start("main", argc, argv); }

TEST_APP_EXPORT void engine_entrypoint_other(int argc, const char** argv) { start("other", argc, argv); }

TEST_APP_EXPORT void test_app_reset() { report = nlohmann::ordered_json::object(); }

TEST_APP_EXPORT const char* test_app_report() {
  static std::string text;
  text = report.dump();
  return text.c_str();
}
