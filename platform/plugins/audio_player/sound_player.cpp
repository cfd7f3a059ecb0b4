/*
 * Backend half of the audio player. Each SoundBackendPlay makes a SoundPlayer owned by the
 * application object. It reports once through done_ whether playback started, failed or timed out,
 * then deletes itself when the sound stops or fails.
 */
#include "sound_player.h"

#include <type_traits>

#include <QAudioDevice>
#include <QAudioOutput>
#include <QCoreApplication>
#include <QMediaDevices>
#include <QMediaPlayer>
#include <QTimer>
#include <QUrl>

namespace {

// A media back end that neither starts nor fails must not keep the caller
// waiting.
constexpr int kStartTimeoutMs = 5000;

}  // namespace

SoundPlayer::SoundPlayer(const QString& path, SoundPlaybackDone done, void* context)
    : QObject(QCoreApplication::instance()), done_(done), context_(context) {
  // Without any output device no player is made, so fail sees player_ null and deletes the object.
  if (QMediaDevices::audioOutputs().isEmpty()) {
    // Later, so the answer never comes from inside the call.
    QTimer::singleShot(0, this, [this] { fail("no_audio_output", "there is no audio output"); });
    return;
  }
  player_ = new QMediaPlayer(this);
  player_->setAudioOutput(new QAudioOutput(player_));
  connect(player_, &QMediaPlayer::playbackStateChanged, this, [this](QMediaPlayer::PlaybackState state) {
    // Reaching PlayingState reports success and clears done_. A later stop, with done_ already
    // null, means the sound has ended.
    if (state == QMediaPlayer::PlayingState) {
      finish(nullptr, {});
    } else if (state == QMediaPlayer::StoppedState && done_ == nullptr) {
      deleteLater();  // played to the end
    }
  });
  connect(player_, &QMediaPlayer::errorOccurred, this,
          [this](QMediaPlayer::Error, const QString& text) { fail("playback_failed", text); });
  // The timer still fires after a successful start. finish then does nothing because done_ is
  // null, and fail keeps the object while the sound is still playing.
  QTimer::singleShot(kStartTimeoutMs, this, [this] { fail("playback_failed", "playback did not start"); });
  player_->setSource(QUrl::fromLocalFile(path));
  player_->play();
}

void SoundPlayer::finish(const char* errorCode, const QString& message) {
  if (done_ == nullptr) return;
  const QByteArray text = message.toUtf8();
  // done_ is cleared before the callback runs, so any later finish returns at its first line.
  std::exchange(done_, nullptr)(context_, errorCode, text.constData());
}

void SoundPlayer::fail(const char* errorCode, const QString& message) {
  finish(errorCode, message);
  // A sound still playing is left to the stop at its end, which deletes the object.
  if (player_ == nullptr || player_->playbackState() != QMediaPlayer::PlayingState) deleteLater();
}

extern "C" __attribute__((visibility("default"))) void SoundBackendPlay(const char* path, SoundPlaybackDone done,
                                                                        void* context) {
  // Ties this definition to the typedef the plugin resolves it through.
  static_assert(std::is_same_v<decltype(&SoundBackendPlay), SoundBackendPlayFunction>);
  new SoundPlayer(QString::fromUtf8(path), done, context);
}
