#!/usr/bin/env bash
# The Windows host's checks under Wine, in three steps: the cross build (a
# build target, with a job limit of its own beside the main build), then the
# prefix and the checks (ctest tests):
#   run_wine_checks.sh build  <cross build folder> [jobs]
#   run_wine_checks.sh prefix <wine prefix>
#   run_wine_checks.sh check  <wine prefix> <bundle folder> <group>
# Wine runs in an Xvfb of its own. When Wine cannot start, the step fails.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
root="$(cd "$here/../../.." && pwd)"
step="$1"

if [ "$step" = build ]; then
  build="$2"
  cmake -S "$here" -B "$build" -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" >/dev/null
  exec cmake --build "$build" -j"${3:-2}"
fi

wine="$(command -v wine64 || true)"
[ -n "$wine" ] || wine=/usr/lib/wine/wine64
wineserver="$(command -v wineserver || true)"
[ -n "$wineserver" ] || wineserver=/usr/lib/wine/wineserver64
if [ ! -x "$wine" ] || [ ! -x "$wineserver" ]; then
  echo "Wine cannot start: wine64 is not installed (tools/deps.sh --tests installs it)" >&2
  exit 1
fi

export WINEPREFIX="$2"
export WINEDEBUG=-all
# No downloads of Wine's .NET and browser engines; the window-manager stand-in
# beside the program replaces Wine's own.
export WINEDLLOVERRIDES="mscoree,mshtml=;dwmapi=n"

# A display of our own, large enough for the biggest window the checks open;
# -displayfd picks a free display number without races.
scratch="$(mktemp -d)"
exec 9>"$scratch/display"
Xvfb -displayfd 9 -screen 0 2560x1440x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
# The Wine session ends with the step, before its display goes.
cleanup() {
  "$wineserver" -k >/dev/null 2>&1 || true
  kill "$xvfb" 2>/dev/null || true
  rm -rf "$scratch"
}
trap cleanup EXIT
for _ in $(seq 200); do [ -s "$scratch/display" ] && break; sleep 0.05; done
if [ ! -s "$scratch/display" ]; then
  echo "Wine cannot start: Xvfb did not start" >&2
  exit 1
fi
export DISPLAY=":$(tr -d '[:space:]' < "$scratch/display")"
exec 9>&-

case "$step" in
  prefix)
    rm -rf "$WINEPREFIX"
    # Xvfb has no window manager: Wine would wait two seconds for one at every
    # window that closes, unless its windows are left unmanaged.
    # The registry reaches the disk when the session ends.
    if ! timeout 240 "$wine" wineboot --init >/dev/null 2>&1 ||
       ! timeout 60 "$wine" reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null 2>&1 ||
       ! timeout 60 "$wineserver" -w || [ ! -f "$WINEPREFIX/system.reg" ]; then
      echo "Wine cannot start: wineboot failed in $WINEPREFIX" >&2
      exit 1
    fi
    echo "Wine prefix ready: $WINEPREFIX"
    ;;
  check)
    bundle="$3"
    if [ ! -f "$WINEPREFIX/system.reg" ]; then
      echo "Wine cannot start: no prefix in $WINEPREFIX" >&2
      exit 1
    fi
    cd "$bundle"
    timeout 150 "$wine" "$bundle/host_checks.exe" "$4"
    ;;
  *)
    echo "unknown step $step" >&2
    exit 2
    ;;
esac
