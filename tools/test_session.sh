#!/usr/bin/env bash
# Runs inside dbus-run-session: unlocks a fresh keyring, starts Xvfb, runs
# ctest (with any further arguments), or with `--run command...` that command.
set -euo pipefail
build="$1"
export XDG_DATA_HOME XDG_CONFIG_HOME XDG_RUNTIME_DIR
scratch="$(mktemp -d)"
XDG_DATA_HOME="$scratch/data"; XDG_CONFIG_HOME="$scratch/config"; XDG_RUNTIME_DIR="$scratch/run"
mkdir -p "$XDG_DATA_HOME" "$XDG_CONFIG_HOME" "$XDG_RUNTIME_DIR"; chmod 700 "$XDG_RUNTIME_DIR"
eval "$(printf 'test-keyring\n' | gnome-keyring-daemon --unlock --components=secrets)"
export GNOME_KEYRING_CONTROL
# -displayfd picks a free display, so several runs can share the machine.
exec 9>"$scratch/display"
Xvfb -displayfd 9 -screen 0 1920x1080x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
cleanup() { kill "$xvfb" 2>/dev/null || true; rm -rf "$scratch"; }
trap cleanup EXIT
for _ in $(seq 100); do [ -s "$scratch/display" ] && break; sleep 0.05; done
export DISPLAY=":$(tr -d '[:space:]' < "$scratch/display")"
cd "$build"
if [ "${2:-}" = "--run" ]; then
  "${@:3}"
  exit
fi
# Three tests a core: most of a test's time is waiting for the backend, a
# timer or an animation (two a core left a third of two cores idle), and
# every test waits for what it checks.
ctest --output-on-failure -j"$(( $(nproc) * 3 ))" --timeout 600 "${@:2}"
