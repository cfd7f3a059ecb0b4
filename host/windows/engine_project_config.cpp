/*
 * Builds the engine's start settings from a data folder and turns them into the C project that
 * EngineCreate takes.
 */
#include "engine_project_config.h"

EngineProjectConfig EngineProjectConfig::ForDataFolder(const std::string& data_folder) {
  EngineProjectConfig project;
  project.assets_path = data_folder + "\\assets";
  project.icu_data_path = data_folder + "\\icudtl.dat";
  project.app_library_path = data_folder + "\\app.so";
  return project;
}

EngineRef EngineProjectConfig::CreateEngine() const {
  // argv and the C project are locals pointing into this object's strings, so they exist only for
  // the EngineCreate call below.
  std::vector<const char*> argv;
  argv.reserve(entrypoint_arguments.size());
  for (const std::string& argument : entrypoint_arguments) {
    argv.push_back(argument.c_str());
  }
  EngineProject project{};
  project.assets_path = assets_path.c_str();
  project.icu_data_path = icu_data_path.c_str();
  project.app_library_path = app_library_path.c_str();
  project.entrypoint = entrypoint.c_str();
  project.entrypoint_argc = static_cast<int>(argv.size());
  project.entrypoint_argv = argv.data();
  project.options = options;
  return EngineCreate(&project);
}
