/*
 * Answers the "play" method: it checks that the asset exists as a file, loads the playback module
 * on the first sound, and hands that module a heap copy of the call. The module later calls answer
 * with that copy as context, which replies to the engine and frees the copy.
 */
#include "audio_player_plugin.h"

#include <dlfcn.h>

#include <QFileInfo>
#include <QLibrary>

#include "engine_app.h"
#include "native_plugins.h"

namespace {

// The playback module lies beside this library, wherever the bundle is.
QString backendPath() {
  // dladdr on this module's own exported function gives the file it was loaded from, so the
  // backend is looked for in that directory; a failed lookup gives an empty path and the load
  // fails.
  Dl_info info{};
  if (dladdr(reinterpret_cast<void*>(&AudioPlayerPluginRegisterWithRegistrar), &info) == 0 ||
      info.dli_fname == nullptr) {
    return {};
  }
  return QFileInfo(QString::fromUtf8(info.dli_fname)).absolutePath() + QStringLiteral("/libaudio_player_backend.so");
}

// Runs once per play, after play has returned, and owns the MethodCall copy made in handle.
void answer(void* context, const char* errorCode, const char* message) {
  auto* call = static_cast<MethodCall*>(context);
  if (errorCode == nullptr) {
    call->success();
  } else {
    call->error(errorCode, message ? message : "");
  }
  delete call;
}

}  // namespace

SoundBackendPlayFunction AudioPlayerPlugin::backend() {
  if (!loaded_) {
    // Set before the attempt, so a module that fails to load is tried only once and every later
    // sound gets null at once.
    loaded_ = true;
    QLibrary library(backendPath());
    play_ = reinterpret_cast<SoundBackendPlayFunction>(library.resolve(SOUND_BACKEND_PLAY_SYMBOL));
    if (play_ == nullptr) {
      qWarning("audio player: no playback module: %s", qPrintable(library.errorString()));
    }
  }
  return play_;
}

void AudioPlayerPlugin::handle(const MethodCall& call) {
  if (call.method() != "play") return call.notImplemented();
  const auto asset = call.text("asset");
  if (!asset || asset->isEmpty()) return call.badArguments("\"asset\" must be a text");
  const QString path = engine::assetPath(*asset);
  if (!QFileInfo(path).isFile()) return call.error("not_found", "no such asset");
  SoundBackendPlayFunction play = backend();
  if (play == nullptr) return call.error("no_playback", "sound playback is not available");
  // A copy is needed because the reply comes after handle has returned and `call` is gone.
  play(path.toUtf8().constData(), answer, new MethodCall(call));
}

extern "C" void AudioPlayerPluginRegisterWithRegistrar(EnginePluginRegistrarRef registrar) {
  registerPlugin<AudioPlayerPlugin>(registrar, engine::channels::kAudioPlayer);
}
