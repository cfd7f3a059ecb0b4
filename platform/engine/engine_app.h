// The engine as the application (and the plugins' Qt side) sees it: named
// channels, the root view and the asset folder. The application never talks to
// the host; everything it needs from the platform goes through here.
#pragma once

#include <QString>

#include "engine_channels.h"
#include "engine_embedding.h"

class QWidget;

namespace engine {

// Places the application's root view in the engine's view; the engine owns it.
ENGINE_EXPORT void runApp(QWidget* root);

// Absolute path of an asset by its key under the asset folder
// (e.g. "sounds/notification.wav"); the asset folder itself for an empty key.
ENGINE_EXPORT QString assetPath(const QString& key = {});

}  // namespace engine
