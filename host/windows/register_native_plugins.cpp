/*
 * Registers the four native plugins, each with the registrar the engine hands out under that
 * plugin's name; the engine must already exist when this is called.
 */
#include "register_native_plugins.h"

#include "native_plugins.h"

void RegisterNativePlugins(EngineRef engine) {
  AudioPlayerPluginRegisterWithRegistrar(EngineGetPluginRegistrar(engine, AUDIO_PLAYER_PLUGIN_NAME));
  FileSelectorPluginRegisterWithRegistrar(EngineGetPluginRegistrar(engine, FILE_SELECTOR_PLUGIN_NAME));
  SecureStoragePluginRegisterWithRegistrar(EngineGetPluginRegistrar(engine, SECURE_STORAGE_PLUGIN_NAME));
  UrlLauncherPluginRegisterWithRegistrar(EngineGetPluginRegistrar(engine, URL_LAUNCHER_PLUGIN_NAME));
}
