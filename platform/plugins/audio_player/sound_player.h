// Plays one sound file through the media back end and reports, once, whether
// playback started; it deletes itself when the sound is over or failed.
#pragma once

#include <QObject>

#include "sound_backend.h"

class QMediaPlayer;

class SoundPlayer : public QObject {
  Q_OBJECT

 public:
  SoundPlayer(const QString& path, SoundPlaybackDone done, void* context);

 private:
  void finish(const char* errorCode, const QString& message);
  void fail(const char* errorCode, const QString& message);

  QMediaPlayer* player_ = nullptr;
  SoundPlaybackDone done_;
  void* context_;
};
