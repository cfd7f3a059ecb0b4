#!/usr/bin/env bash
# Installs what building, running and testing need on Debian 12 (as root).
set -euo pipefail
export DEBIAN_FRONTEND=noninteractive
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

packages=(
  build-essential cmake ninja-build ccache pkg-config git ca-certificates lld
  qt6-base-dev qt6-websockets-dev qt6-multimedia-dev qt6-svg-dev qt6-qpa-plugins
  qt6-image-formats-plugins libgl-dev libxkbcommon-dev
  gstreamer1.0-plugins-base gstreamer1.0-plugins-good
  qcoro-qt6-dev libsimdjson-dev nlohmann-json3-dev
  fonts-material-design-icons-iconfont fonts-noto-color-emoji
  nodejs openssl iproute2
)
test_packages=(
  libgtest-dev libbenchmark-dev clang-14 libclang-rt-14-dev clang-format-14
  dbus dbus-x11 gnome-keyring libsecret-tools xvfb xauth x11-utils python3
  xdotool tesseract-ocr tesseract-ocr-eng
  g++-mingw-w64-x86-64 wine64
)

want=("${packages[@]}")
if [ "${1:-}" = "--tests" ]; then want+=("${test_packages[@]}"); fi

missing=()
for p in "${want[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
# Debian's nodejs comes without npm; other Node builds bring their own.
command -v npm >/dev/null 2>&1 || apt-get install -y -qq --no-install-recommends npm

# The tests and the local clinic of tools/run.sh run the fake backend.
if { [ "${1:-}" = "--tests" ] || [ "${1:-}" = "--local" ]; } && [ -f "$here/tests/backend/package-lock.json" ]; then
  (cd "$here/tests/backend" && npm ci --no-audit --no-fund --loglevel=error)
fi
