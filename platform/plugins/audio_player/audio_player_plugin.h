// Plays a sound asset: "play" {"asset": key}.
#pragma once

#include <QObject>

#include "method_call.h"

class AudioPlayerPlugin : public QObject {
  Q_OBJECT

 public:
  using QObject::QObject;
  void handle(const MethodCall& call);

 private:
  void play(const QString& path, const MethodCall& call);
};
