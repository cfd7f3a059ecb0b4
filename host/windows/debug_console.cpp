#include "debug_console.h"

#include <windows.h>

#include <io.h>

#include <cstdio>
#include <iostream>

#include "engine_embedding.h"

void AttachDebugConsole() {
  if (!::AllocConsole()) {
    return;
  }
  FILE* reopened = nullptr;
  if (::freopen_s(&reopened, "CONOUT$", "w", stdout) != 0) {
    ::_dup2(::_fileno(stdout), 1);
  }
  if (::freopen_s(&reopened, "CONOUT$", "w", stderr) != 0) {
    ::_dup2(::_fileno(stdout), 2);
  }
  std::ios::sync_with_stdio();
  // The engine keeps streams of its own that were bound before the console.
  EngineResyncOutputStreams();
}
