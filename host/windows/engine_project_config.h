// What the engine is started with. Owns the texts that the engine's C project
// points at, so a window can keep its own copy.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine_embedding.h"

struct EngineProjectConfig {
  std::string assets_path;
  std::string icu_data_path;
  std::string app_library_path;
  // Empty: the engine runs the application's "main".
  std::string entrypoint;
  std::vector<std::string> entrypoint_arguments;
  uint64_t options = 0;

  // The bundle's layout below `data_folder`, with relative Windows paths
  // (the engine resolves them against the program's folder).
  static EngineProjectConfig ForDataFolder(const std::string& data_folder);

  // EngineCreate with this project; nullptr when the engine cannot start.
  EngineRef CreateEngine() const;
};
