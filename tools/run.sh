#!/usr/bin/env bash
# Installs what is needed, builds the bundle and starts the application:
# against a local clinic of the project's own (tools/local_clinic.sh), or with
# `--backend HOST` against that backend (its build setting).
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
backend=""
if [ "${1:-}" = "--backend" ]; then
  [ -n "${2:-}" ] || { echo "run.sh: --backend needs a host name" >&2; exit 2; }
  backend="$2"
  shift 2
fi
settings=(-DTORAVIN_BUILD_TESTS=OFF -DTORAVIN_BUILD_BENCH=OFF)
if [ -n "$backend" ]; then
  "$here/tools/deps.sh"
  settings+=("-DTORAVIN_BACKEND_HOST=$backend")
else
  "$here/tools/deps.sh" --local
fi
TORAVIN_BUILD_DIR="$here/build" "$here/tools/build.sh" "${settings[@]}"
if [ -n "$backend" ]; then exec "$here/build/bundle/toravin_admin" "$@"; fi
exec "$here/tools/local_clinic.sh" "$here/build" "$@"
