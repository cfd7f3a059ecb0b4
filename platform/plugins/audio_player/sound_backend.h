// The sound player's playback half, a module of its own (libaudio_player_backend.so
// beside the plugin) so that the media libraries load on the first sound, not
// at start-up.
#pragma once

#ifdef __cplusplus
extern "C" {
#endif

// Called once: error_code NULL when playback started, else why not.
typedef void (*SoundPlaybackDone)(void* context, const char* error_code, const char* message);
// Starts playing the file at `path`; `done` follows later, never inside the call.
typedef void (*SoundBackendPlayFunction)(const char* path, SoundPlaybackDone done, void* context);
#define SOUND_BACKEND_PLAY_SYMBOL "SoundBackendPlay"

#ifdef __cplusplus
}  // extern "C"
#endif
