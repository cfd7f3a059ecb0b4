// Registration functions of the four native plugins, in the order the hosts
// register them. Each takes the registrar the engine gives for its name.
#ifndef NATIVE_PLUGINS_H_
#define NATIVE_PLUGINS_H_

#include "engine_embedding.h"

#if defined(_WIN32)
#if defined(PLUGIN_BUILDING)
#define PLUGIN_EXPORT __declspec(dllexport)
#else
#define PLUGIN_EXPORT __declspec(dllimport)
#endif
#else
#define PLUGIN_EXPORT __attribute__((visibility("default")))
#endif

#ifdef __cplusplus
extern "C" {
#endif

#define AUDIO_PLAYER_PLUGIN_NAME "AudioPlayerPlugin"
#define FILE_SELECTOR_PLUGIN_NAME "FileSelectorPlugin"
#define SECURE_STORAGE_PLUGIN_NAME "SecureStoragePlugin"
#define URL_LAUNCHER_PLUGIN_NAME "UrlLauncherPlugin"

PLUGIN_EXPORT void AudioPlayerPluginRegisterWithRegistrar(EnginePluginRegistrarRef registrar);
PLUGIN_EXPORT void FileSelectorPluginRegisterWithRegistrar(EnginePluginRegistrarRef registrar);
PLUGIN_EXPORT void SecureStoragePluginRegisterWithRegistrar(EnginePluginRegistrarRef registrar);
PLUGIN_EXPORT void UrlLauncherPluginRegisterWithRegistrar(EnginePluginRegistrarRef registrar);

#ifdef __cplusplus
}  // extern "C"
#endif

#endif  // NATIVE_PLUGINS_H_
