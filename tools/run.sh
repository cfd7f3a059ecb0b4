#!/usr/bin/env bash
# Installs what is needed, builds the bundle and starts the application.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$here/tools/deps.sh"
TORAVIN_BUILD_DIR="$here/build" "$here/tools/build.sh" -DTORAVIN_BUILD_TESTS=OFF -DTORAVIN_BUILD_BENCH=OFF
exec "$here/build/bundle/toravin_admin" "$@"
