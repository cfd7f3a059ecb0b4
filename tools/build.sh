#!/usr/bin/env bash
# Configures and builds into build/ (the bundle is build/bundle). Ninja is
# used for a new build folder when it is installed (an existing folder keeps
# its generator), ccache when it is installed; TORAVIN_JOBS sets the number
# of jobs, TORAVIN_TEST_BUILD=1 builds the tests with the tests' flags.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${TORAVIN_BUILD_DIR:-$here/build}"
args=()
if [ ! -f "$build/CMakeCache.txt" ] && command -v ninja >/dev/null 2>&1; then
  args+=(-G Ninja)
fi
if command -v ccache >/dev/null 2>&1; then
  args+=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
  # Paths below the checkout are hashed relative to it and the build folder
  # is not hashed, so a clone at another path reuses the cache; the
  # precompiled headers need the two sloppinesses to be cached at all.
  export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$here}"
  export CCACHE_NOHASHDIR="${CCACHE_NOHASHDIR:-1}"
  export CCACHE_SLOPPINESS="${CCACHE_SLOPPINESS:-pch_defines,time_macros}"
fi
if [ "${TORAVIN_TEST_BUILD:-}" = 1 ]; then
  # The tests, and line tables only: all a failing test's backtrace needs, at
  # about a quarter less compile time than full debug information.
  args+=(-DTORAVIN_BUILD_TESTS=ON "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O2 -g1 -DNDEBUG"
         "-DCMAKE_C_FLAGS_RELWITHDEBINFO=-O2 -g1 -DNDEBUG")
fi
cmake -S "$here" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo "${args[@]}" "$@" >/dev/null
cmake --build "$build" -j"${TORAVIN_JOBS:-$(nproc)}"
