// Registers the four native plugins with the engine.
#pragma once

#include "engine_embedding.h"

void RegisterNativePlugins(EngineRef engine);
