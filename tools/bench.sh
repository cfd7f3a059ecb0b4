#!/usr/bin/env bash
# Builds the benchmarks into build-bench/ and runs one in the tests' session
# (private D-Bus, unlocked keyring, Xvfb):
#   bash tools/bench.sh bench_dashboard [arguments]
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
if [ $# -lt 1 ]; then
  echo "usage: tools/bench.sh BENCH [arguments]; built ones: $(ls "$here/build-bench/bench/bin" 2>/dev/null | tr '\n' ' ')" >&2
  exit 2
fi
"$here/tools/deps.sh" --tests
build="$here/build-bench"
# The test build's settings at its -O2 (the README's test command builds at
# -O1, but the benchmarks measure speed).
TORAVIN_TEST_BUILD=1 TORAVIN_BUILD_DIR="$build" "$here/tools/build.sh" -DTORAVIN_BUILD_BENCH=ON
bench="$1"
shift
exec dbus-run-session -- "$here/tools/test_session.sh" "$build" --run "$build/bench/bin/$bench" "$@"
