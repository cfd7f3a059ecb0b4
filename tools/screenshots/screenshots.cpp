// Renders what a user sees, offscreen, into PNG files in the folder given as
// the only argument: the sign-in screen at 700, 1000 and 1400 logical pixels
// wide and the main layout (signed in with the demo mode) at 1000 and 1400,
// each in the light and the dark theme.
//
// Nothing of the user's is touched: the preferences live in a temporary
// folder for the run and no secure store is attached, so the demo session is
// kept in memory only.
#include <cstdio>

#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QTemporaryDir>
#include <QTimer>
#include <qcoro/qcorotask.h>

#include "core/providers/auth_provider.h"
#include "core/providers/theme_provider.h"
#include "engine_embedding.h"
#include "state/state_container.h"
#include "toravin_admin_app.h"

namespace {

constexpr int kHeight = 860;
// Long enough for fade-ins, the theme's cross-fade and the highlights.
constexpr int kSettleMs = 700;

void runFor(int ms) {
  QEventLoop loop;
  QTimer::singleShot(ms, &loop, &QEventLoop::quit);
  loop.exec();
}

void settle(int ms = kSettleMs) {
  // Views dropped outside any event loop (a resize from here) go now, as
  // the running application's loop would have let them go, and the rest
  // is laid out again without them.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  runFor(ms);
}

bool shoot(ToravinAdminApp& app, const QString& folder, const QString& name, int width) {
  app.resize(width, kHeight);
  settle();
  const QString file = QDir(folder).filePath(name + u".png"_qs);
  if (!app.grab().save(file)) {
    std::fprintf(stderr, "could not write %s\n", qPrintable(file));
    return false;
  }
  std::printf("%s\n", qPrintable(file));
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QTemporaryDir preferences;
  qputenv("XDG_CONFIG_HOME", preferences.path().toUtf8());
  QApplication application(argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <folder for the PNG files>\n", argv[0]);
    return 2;
  }
  const QString folder = QString::fromLocal8Bit(argv[1]);
  if (!QDir().mkpath(folder)) {
    std::fprintf(stderr, "could not make %s\n", argv[1]);
    return 1;
  }

  // A headless engine registers the bundle's typefaces, as the running
  // application has them.
  EngineProject project{};
  project.assets_path = TORAVIN_ASSET_DIR;
  EngineRef engine = EngineCreate(&project);
  if (!engine) {
    std::fprintf(stderr, "the engine could not be created\n");
    return 1;
  }

  int failures = 0;
  {
    state::Container container;
    state::Container::setCurrent(&container);
    ToravinAdminApp app;
    app.show();
    AuthNotifier& auth = state::read(authProvider);
    while (auth.state().isInitializing) runFor(20);

    struct Shot {
      const char* screen;
      std::vector<int> widths;
    };
    const Shot shots[] = {{"signin", {700, 1000, 1400}}, {"main", {1000, 1400}}};
    for (const Shot& shot : shots) {
      if (QString::fromLatin1(shot.screen) == u"main") QCoro::waitFor(auth.loginAsDemoUser());
      for (const bool dark : {false, true}) {
        state::read(themeProvider).toggleTheme(dark);
        for (const int width : shot.widths) {
          const QString name = QStringLiteral("%1_%2_%3").arg(QLatin1String(shot.screen)).arg(width).arg(
              dark ? u"dark"_qs : u"light"_qs);
          if (!shoot(app, folder, name, width)) ++failures;
        }
      }
    }
    state::Container::setCurrent(nullptr);
  }
  EngineDestroy(engine);
  return failures == 0 ? 0 : 1;
}
