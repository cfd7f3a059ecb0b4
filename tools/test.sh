#!/usr/bin/env bash
# Installs what is needed, builds everything and runs every test, inside a
# private D-Bus session with an unlocked keyring (the secure store) and an
# Xvfb display for the tests that need a real window.
#   tools/test.sh              build-test/
#   tools/test.sh --sanitize   build-sanitize/, with address and
#                              undefined-behaviour sanitizers: any report fails
# Further arguments go to ctest.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$here/tools/deps.sh" --tests
build="$here/build-test"
settings=()
if [ "${1:-}" = "--sanitize" ]; then
  shift
  build="$here/build-sanitize"
  settings+=(-DTORAVIN_SANITIZE=ON)
fi
# -O1: a fifth less compile time than the -O2 of a test build, and the tests
# do not measure speed (the benchmarks build their own folder at -O2).
TORAVIN_TEST_BUILD=1 TORAVIN_BUILD_DIR="$build" "$here/tools/build.sh" -DTORAVIN_BUILD_BENCH=OFF "${settings[@]}" \
  "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O1 -g1 -DNDEBUG" "-DCMAKE_C_FLAGS_RELWITHDEBINFO=-O1 -g1 -DNDEBUG"
exec dbus-run-session -- "$here/tools/test_session.sh" "$build" "$@"
