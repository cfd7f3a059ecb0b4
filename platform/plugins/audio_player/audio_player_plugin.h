// Plays a sound asset: "play" {"asset": key}.
#pragma once

#include <QObject>

#include "method_call.h"
#include "sound_backend.h"

class AudioPlayerPlugin : public QObject {
  Q_OBJECT

 public:
  using QObject::QObject;
  void handle(const MethodCall& call);

 private:
  // The playback module, loaded on the first sound; null when it cannot be.
  SoundBackendPlayFunction backend();

  SoundBackendPlayFunction play_ = nullptr;
  bool loaded_ = false;
};
