#include "audio_player_plugin.h"

#include <QAudioDevice>
#include <QAudioOutput>
#include <QFileInfo>
#include <QMediaDevices>
#include <QMediaPlayer>
#include <QTimer>
#include <QUrl>

#include "engine_app.h"
#include "native_plugins.h"

namespace {

// A media back end that neither starts nor fails must not keep the caller
// waiting.
constexpr int kStartTimeoutMs = 5000;

}  // namespace

void AudioPlayerPlugin::handle(const MethodCall& call) {
  if (call.method() != "play") return call.notImplemented();
  const auto asset = call.text("asset");
  if (!asset || asset->isEmpty()) return call.badArguments("\"asset\" must be a text");
  const QString path = engine::assetPath(*asset);
  if (!QFileInfo(path).isFile()) return call.error("not_found", "no such asset");
  if (QMediaDevices::audioOutputs().isEmpty()) {
    return call.error("no_audio_output", "there is no audio output");
  }
  play(path, call);
}

void AudioPlayerPlugin::play(const QString& path, const MethodCall& call) {
  // One player per sound, so sounds may overlap; it goes when it is done.
  auto* player = new QMediaPlayer(this);
  player->setAudioOutput(new QAudioOutput(player));
  auto fail = [player, call](const QString& problem) {
    call.error("playback_failed", problem.toStdString());
    player->deleteLater();
  };
  connect(player, &QMediaPlayer::playbackStateChanged, player,
          [player, call](QMediaPlayer::PlaybackState state) {
            if (state == QMediaPlayer::PlayingState) {
              call.success();
            } else if (state == QMediaPlayer::StoppedState && call.answered()) {
              player->deleteLater();
            }
          });
  connect(player, &QMediaPlayer::errorOccurred, player,
          [fail](QMediaPlayer::Error, const QString& text) { fail(text); });
  QTimer::singleShot(kStartTimeoutMs, player, [fail, call] {
    if (!call.answered()) fail(QStringLiteral("playback did not start"));
  });
  player->setSource(QUrl::fromLocalFile(path));
  player->play();
}

extern "C" void AudioPlayerPluginRegisterWithRegistrar(EnginePluginRegistrarRef registrar) {
  registerPlugin<AudioPlayerPlugin>(registrar, engine::channels::kAudioPlayer);
}
