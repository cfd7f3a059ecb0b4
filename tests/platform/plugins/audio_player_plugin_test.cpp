// The sound player: a missing asset or bad arguments answer an error at once;
// a real sound answers once, started or failed, and never hangs, also where
// there is no audio output at all.
#include <algorithm>

#include <QAudioDevice>
#include <QDataStream>
#include <QMediaDevices>
#include <QTemporaryDir>
#include <QTest>

#include "event_barriers.h"
#include "native_plugins.h"
#include "plugin_test_engine.h"

using Kind = engine::MethodResult::Kind;

namespace {

// A short, silent 16-bit mono PCM sound.
bool writeSilentWav(const QString& path) {
  // At 8000 samples a second, 800 samples last 100 ms; each 16-bit mono sample is 2 bytes, so the
  // data chunk holds 1600 bytes.
  constexpr quint32 kRate = 8000, kSamples = 800;
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly)) return false;
  QDataStream out(&file);
  out.setByteOrder(QDataStream::LittleEndian);
  out.writeRawData("RIFF", 4);
  // The RIFF size counts everything after this field: the 4-byte "WAVE" tag, the 24-byte fmt chunk
  // and the 8-byte data header (36), plus the data; here 36 + 1600 = 1636.
  out << quint32(36 + kSamples * 2);
  out.writeRawData("WAVEfmt ", 8);
  // fmt body: chunk size 16, format 1 (PCM), 1 channel, the rate, byte rate 8000 × 2 = 16000,
  // block align 2 and 16 bits per sample.
  out << quint32(16) << quint16(1) << quint16(1) << kRate << quint32(kRate * 2) << quint16(2) << quint16(16);
  out.writeRawData("data", 4);
  out << quint32(kSamples * 2);
  for (quint32 i = 0; i < kSamples; ++i) out << qint16(0);
  return out.status() == QDataStream::Ok;
}

}  // namespace

class TestAudioPlayerPlugin : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    QVERIFY(assets_.isValid());
    QVERIFY(QDir(assets_.path()).mkpath("sounds"));
    QVERIFY(writeSilentWav(assets_.filePath("sounds/notification.wav")));
    // The engine is made only after the sound exists, with its assets rooted at the temporary
    // folder; the plugin then registers on this engine's registrar.
    engine_ = std::make_unique<PluginTestEngine>(assets_.path());
    QVERIFY(engine_->ok());
    AudioPlayerPluginRegisterWithRegistrar(engine_->registrar(AUDIO_PLAYER_PLUGIN_NAME));
  }

  void refused_data() {
    QTest::addColumn<QString>("arguments");
    QTest::addColumn<QString>("code");
    QTest::newRow("missing asset") << R"({"asset":"sounds/none.wav"})"
                                   << "not_found";
    QTest::newRow("the asset folder itself") << R"({"asset":"sounds"})"
                                             << "not_found";
    QTest::newRow("no asset") << "{}"
                              << "bad_args";
    QTest::newRow("empty asset") << R"({"asset":""})"
                                 << "bad_args";
  }
  void refused() {
    QFETCH(QString, arguments);
    QFETCH(QString, code);
    const auto result = PluginTestEngine::call(engine::channels::kAudioPlayer, "play",
                                               nlohmann::ordered_json::parse(arguments.toStdString()));
    QCOMPARE(int(result.kind), int(Kind::Error));
    QCOMPARE(QString::fromStdString(result.errorCode), code);
  }

  void playsOrSaysWhyNot() {
    int answers = 0;
    engine::MethodResult result;
    // invokeMethod with a callback rather than call(), so every answer is counted and a second one
    // would be seen.
    engine::invokeMethod(engine::channels::kAudioPlayer, "play", {{"asset", "sounds/notification.wav"}},
                         [&](engine::MethodResult r) {
                           ++answers;
                           result = std::move(r);
                         });
    QTRY_VERIFY_WITH_TIMEOUT(answers > 0, 8000);
    // With no output device the only accepted answer is the no_audio_output error; with outputs,
    // success passes and any failure must be playback_failed.
    if (QMediaDevices::audioOutputs().isEmpty()) {
      QCOMPARE(int(result.kind), int(Kind::Error));
      QCOMPARE(QString::fromStdString(result.errorCode), "no_audio_output");
    } else if (!result.ok()) {
      QCOMPARE(QString::fromStdString(result.errorCode), "playback_failed");
    }
    // The player goes once it has answered and the sound is over (it is
    // 100 ms long); with it goes anything that could answer again.
    const auto playerLives = [] {
      // Players are looked for by class name among the application object's direct children only.
      const QObjectList children = qApp->children();
      return std::any_of(children.begin(), children.end(),
                         [](const QObject* child) { return child->inherits("SoundPlayer"); });
    };
    QTRY_VERIFY_WITH_TIMEOUT(!playerLives(), 15000);
    // Events still posted once the player is gone are run here, so a late second answer would be
    // counted before the comparison.
    QVERIFY(barrier::passPostedEvents());
    QCOMPARE(answers, 1);
  }

 private:
  // Declared before engine_, so it is destroyed after it: the engine goes first, then the folder
  // with the sound.
  QTemporaryDir assets_;
  std::unique_ptr<PluginTestEngine> engine_;
};

QTEST_MAIN(TestAudioPlayerPlugin)
#include "audio_player_plugin_test.moc"
