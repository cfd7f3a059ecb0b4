// The engine with an application library: creating it, running the entry,
// placing the root in the view, first frames, host windows and the loop.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QLabel>
#include <QLibrary>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <nlohmann/json.hpp>

#include "engine_app.h"
#include "engine_embedding.h"
#include "first_frame.h"
#include "paint_barrier.h"
#include "test_paths.h"

using nlohmann::ordered_json;

namespace {

// What the test application library has reported.
ordered_json appReport() {
  auto report = reinterpret_cast<const char* (*)()>(QLibrary::resolve(test_paths::testApp(), "test_app_report"));
  return report ? ordered_json::parse(report()) : ordered_json();
}

void resetAppReport() {
  if (auto reset = reinterpret_cast<void (*)()>(QLibrary::resolve(test_paths::testApp(), "test_app_reset"))) reset();
}

QString programFolder() { return QCoreApplication::applicationDirPath(); }

struct Project {
  QByteArray assets, library, entry;
  std::vector<QByteArray> arguments;

  EngineRef create() const {
    std::vector<const char*> argv;
    for (const auto& argument : arguments) argv.push_back(argument.constData());
    EngineProject project{};
    project.assets_path = assets.isNull() ? nullptr : assets.constData();
    project.app_library_path = library.isNull() ? nullptr : library.constData();
    project.entrypoint = entry.isNull() ? nullptr : entry.constData();
    project.entrypoint_argc = static_cast<int>(argv.size());
    project.entrypoint_argv = argv.data();
    return EngineCreate(&project);
  }
};

void countCall(void* counter) { ++*static_cast<int*>(counter); }

}  // namespace

class TestEngineView : public QObject {
  Q_OBJECT

 private slots:
  void init() { resetAppReport(); }

  // An engine without application registers its asset fonts as it is made;
  // with one and a view, once the shown window has painted its first frame
  // (the offscreen frame before the window shows draws no text). Each case
  // has a folder with a font family of its own, since fonts stay registered.
  void registersTheAssetFonts_data() {
    QTest::addColumn<bool>("withView");
    QTest::addColumn<QString>("font");
    QTest::addColumn<QString>("family");
    QTest::newRow("headless") << false << "Outfit_400Regular.ttf"
                              << "Outfit";
    QTest::newRow("with a view") << true << "PlusJakartaSans_400Regular.ttf"
                                 << "Plus Jakarta Sans";
  }
  void registersTheAssetFonts() {
    QFETCH(bool, withView);
    QFETCH(QString, font);
    QFETCH(QString, family);
    QTemporaryDir assets;
    QVERIFY(QDir(assets.path()).mkpath("fonts"));
    QVERIFY(
        QFile::copy(QString(test_paths::bundleDir()) + "/data/assets/fonts/" + font, assets.filePath("fonts/" + font)));
    QVERIFY(!QFontDatabase::families().contains(family));
    if (!withView) {
      EngineRef engine = Project{assets.path().toUtf8()}.create();
      QVERIFY(engine);
      QVERIFY(QFontDatabase::families().contains(family));
      QVERIFY(EngineDestroy(engine));
      return;
    }
    EngineViewControllerRef controller =
        EngineViewControllerCreate(400, 300, Project{assets.path().toUtf8(), test_paths::testApp()}.create());
    QVERIFY(controller);
    const uintptr_t window = EngineHostWindowCreate("fonts", 10, 10, 400, 300);
    EngineHostWindowEmbed(window, EngineViewControllerGetView(controller));
    EngineViewControllerForceRedraw(controller);
    QVERIFY(barrier::passPaint());
    QVERIFY(!QFontDatabase::families().contains(family));
    EngineHostWindowShow(window);
    QTRY_VERIFY(QFontDatabase::families().contains(family));
    EngineViewControllerDestroy(controller);
    hostWindow("fonts")->close();
  }

  void createFails_data() {
    QTest::addColumn<QByteArray>("library");
    QTest::addColumn<QByteArray>("entry");
    QTest::newRow("no such file") << QByteArray("no_such_dir/app.so") << QByteArray();
    QTest::newRow("not a library") << QByteArray(test_paths::sourceDir()) + "/CMakeLists.txt" << QByteArray();
    QTest::newRow("no such entry") << QByteArray(test_paths::testApp()) << QByteArray("absent");
  }
  void createFails() {
    QFETCH(QByteArray, library);
    QFETCH(QByteArray, entry);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^engine: "));
    QCOMPARE(Project({{}, library, entry}).create(), nullptr);
  }

  void runsTheEntry_data() {
    QTest::addColumn<QByteArray>("library");
    QTest::addColumn<QByteArray>("entry");
    QTest::addColumn<QString>("ran");
    QTest::newRow("none named") << QByteArray(test_paths::testApp()) << QByteArray() << "main";
    QTest::newRow("empty name") << QByteArray(test_paths::testApp()) << QByteArray("") << "main";
    QTest::newRow("another name") << QByteArray(test_paths::testApp()) << QByteArray("other") << "other";
    // Resolved against the test program's folder, not the working folder.
    QTest::newRow("relative path") << QByteArray("test_app/test_app.so") << QByteArray() << "main";
  }
  void runsTheEntry() {
    QFETCH(QByteArray, library);
    QFETCH(QByteArray, entry);
    QFETCH(QString, ran);
    QVERIFY(QDir::currentPath() != programFolder());
    const Project project{{}, library, entry, {"a", "b c", "", "ü"}};
    EngineRef engine = project.create();
    QVERIFY(engine);
    // The entry runs with the view, not before.
    QVERIFY(appReport().empty());
    EngineViewControllerRef controller = EngineViewControllerCreate(320, 200, engine);
    QVERIFY(controller);
    QCOMPARE(EngineViewControllerGetEngine(controller), engine);
    const ordered_json report = appReport();
    QCOMPARE(QString::fromStdString(report.value("entry", "")), ran);
    QCOMPARE(QString::fromStdString(report["args"].dump()), R"(["a","b c","","ü"])");
    // The controller owns the engine now.
    QVERIFY(!EngineDestroy(engine));
    EngineViewControllerDestroy(controller);
  }

  void firstFrameWhileHidden() {
    EngineViewControllerRef controller =
        EngineViewControllerCreate(320, 200, Project{{}, test_paths::testApp()}.create());
    QVERIFY(controller);
    EngineRef engine = EngineViewControllerGetEngine(controller);
    int first = 0, second = 0;
    // Work the application queued at its start waits until the window shows.
    int firstWhenQueuedWorkRan = -1;
    QMetaObject::invokeMethod(
        qApp, [&] { firstWhenQueuedWorkRan = first; }, Qt::QueuedConnection);
    EngineSetNextFrameCallback(engine, countCall, &first);
    EngineViewControllerForceRedraw(controller);
    QCOMPARE(first, 0);  // never from inside the call
    QTRY_COMPARE(first, 1);
    QTRY_COMPARE(firstWhenQueuedWorkRan, 1);

    // The root filled the hidden view when it was drawn.
    const ordered_json paint = appReport()["first_paint"];
    QCOMPARE(paint.value("window_visible", true), false);
    QCOMPARE(paint.value("width", 0), 320);
    QCOMPARE(paint.value("height", 0), 200);

    // One-shot: later frames call only what was asked for since.
    EngineSetNextFrameCallback(engine, countCall, &second);
    EngineViewControllerForceRedraw(controller);
    QTRY_COMPARE(second, 1);
    EngineViewControllerForceRedraw(controller);
    // A frame asked for afterwards, and waited for: the one before it is
    // over by then, and called nobody.
    int marker = 0;
    EngineSetNextFrameCallback(engine, countCall, &marker);
    EngineViewControllerForceRedraw(controller);
    QTRY_COMPARE(marker, 1);
    QCOMPARE(first, 1);
    QCOMPARE(second, 1);
    EngineViewControllerDestroy(controller);
  }

  void firstFrameOfAShownWindow() {
    EngineViewControllerRef controller =
        EngineViewControllerCreate(400, 300, Project{{}, test_paths::testApp()}.create());
    QVERIFY(controller);
    const uintptr_t window = EngineHostWindowCreate("first frame", 10, 10, 400, 300);
    EngineHostWindowEmbed(window, EngineViewControllerGetView(controller));
    int frames = 0;
    EngineSetNextFrameCallback(EngineViewControllerGetEngine(controller), countCall, &frames);
    QVERIFY(!EngineHostWindowIsVisible(window));
    // Another window shown now has been painted, and what that paint posted
    // has run: a frame of the hidden one would have come before.
    QVERIFY(barrier::passPaint());
    QCOMPARE(frames, 0);  // a hidden window draws nothing by itself

    EngineHostWindowShow(window);
    QVERIFY(EngineHostWindowIsVisible(window));
    QTRY_COMPARE(frames, 1);
    // The application notes the shown window from a poll of its own, which
    // may come after the first frame.
    QTRY_VERIFY(appReport().contains("shown"));
    const ordered_json shown = appReport()["shown"];
    QCOMPARE(QString::fromStdString(shown.value("title", "")), "first frame");
    QCOMPARE(shown.value("root_width", 0), 400);
    QCOMPARE(shown.value("root_height", 0), 300);

    // The view, and the root in it, keep covering the resized window.
    QWidget* host = hostWindow("first frame");
    QVERIFY(host);
    host->resize(640, 480);
    auto* root = host->findChild<QLabel*>();
    QVERIFY(root);
    QTRY_COMPARE(root->size(), QSize(640, 480));
    EngineViewControllerDestroy(controller);
    host->close();
  }

  // What the first frame does not need waits for it to be on screen: not the
  // offscreen frame of the hidden window, but a paint of the shown one.
  void heldWorkRunsOnceTheShownWindowHasPainted() {
    EngineViewControllerRef controller =
        EngineViewControllerCreate(400, 300, Project{{}, test_paths::testApp()}.create());
    QVERIFY(controller);
    const uintptr_t window = EngineHostWindowCreate("held work", 10, 10, 400, 300);
    EngineHostWindowEmbed(window, EngineViewControllerGetView(controller));
    QWidget* host = hostWindow("held work");
    QVERIFY(host);
    bool exposedWhenRun = false;
    int runs = 0;
    engine::afterFirstFrame(nullptr, [&] {
      ++runs;
      exposedWhenRun = host->windowHandle() && host->windowHandle()->isExposed();
    });
    auto* gone = new QObject;
    bool goneRan = false;
    engine::afterFirstFrame(gone, [&goneRan] { goneRan = true; });
    delete gone;

    EngineViewControllerForceRedraw(controller);
    QVERIFY(barrier::passPaint());
    QCOMPARE(runs, 0);

    EngineHostWindowShow(window);
    QTRY_COMPARE(runs, 1);
    QVERIFY(exposedWhenRun);
    QVERIFY(!goneRan);
    // Once the frame is there, new work runs on a later turn of the loop.
    bool later = false;
    engine::afterFirstFrame(nullptr, [&later] { later = true; });
    QVERIFY(!later);
    QTRY_VERIFY(later);
    QCOMPARE(runs, 1);
    EngineViewControllerDestroy(controller);
    host->close();
  }

  void heldWorkWithoutAShownWindow_data() {
    QTest::addColumn<bool>("withView");
    QTest::newRow("engine without view") << false;
    QTest::newRow("view destroyed before it showed") << true;
  }
  // Nothing waits for a frame that cannot come.
  void heldWorkWithoutAShownWindow() {
    QFETCH(bool, withView);
    EngineRef engine = Project{{}, test_paths::testApp()}.create();
    QVERIFY(engine);
    EngineViewControllerRef controller = withView ? EngineViewControllerCreate(320, 200, engine) : nullptr;
    bool ran = false;
    engine::afterFirstFrame(nullptr, [&ran] { ran = true; });
    QVERIFY(!ran);  // never inside the call
    if (controller) {
      QVERIFY(barrier::passPaint());
      QVERIFY(!ran);
      EngineViewControllerDestroy(controller);
    } else {
      QVERIFY(EngineDestroy(engine));
    }
    QTRY_VERIFY(ran);
  }

  // Other top-level windows (the application's dialogs) do not keep it going.
  void loopEndsWithTheLastHostWindow() {
    const uintptr_t one = EngineHostWindowCreate("one", 0, 0, 100, 100);
    const uintptr_t two = EngineHostWindowCreate("two", 0, 0, 100, 100);
    EngineHostWindowShow(one);
    EngineHostWindowShow(two);
    QWidget dialog;
    dialog.show();
    QTimer::singleShot(20, [] { closeHostWindow("one"); });
    QTimer::singleShot(80, [one] {
      QVERIFY(!EngineHostWindowIsVisible(one));
      closeHostWindow("two");
    });
    QCOMPARE(EngineRunLoop(), 0);
    QVERIFY(!EngineHostWindowIsVisible(two));
    QVERIFY(dialog.isVisible());
  }

  void headlessRootGoesWithTheEngine() {
    EngineRef engine = Project{}.create();
    QPointer<QWidget> root = new QWidget;
    engine::runApp(root);
    QVERIFY(root && !root->isVisible());
    QVERIFY(EngineDestroy(engine));
    QVERIFY(!root);
  }

  void assetPaths_data() {
    QTest::addColumn<QByteArray>("assets");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("expected");
    const QString here = programFolder();
    QTest::newRow("relative folder") << QByteArray("some/assets") << "" << here + "/some/assets";
    QTest::newRow("relative folder, key")
        << QByteArray("some/assets") << "sounds/a.wav" << here + "/some/assets/sounds/a.wav";
    QTest::newRow("absolute folder") << QByteArray("/opt/x/assets") << "fonts/f.ttf"
                                     << "/opt/x/assets/fonts/f.ttf";
    QTest::newRow("no folder given") << QByteArray() << "k" << here + "/data/assets/k";
  }
  void assetPaths() {
    QFETCH(QByteArray, assets);
    QFETCH(QString, key);
    QFETCH(QString, expected);
    EngineRef engine = Project{assets}.create();
    QCOMPARE(engine::assetPath(key), expected);
    QVERIFY(EngineDestroy(engine));
  }

 private:
  static QWidget* hostWindow(const QString& title) {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
      if (widget->windowTitle() == title) return widget;
    }
    return nullptr;
  }
  static void closeHostWindow(const QString& title) {
    if (QWidget* window = hostWindow(title)) window->close();
  }
};

QTEST_MAIN(TestEngineView)
#include "engine_view_test.moc"
