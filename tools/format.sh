#!/usr/bin/env bash
# Formats the C++ files git tracks with clang-format-14 and the checkout's
# .clang-format. `--check` changes nothing: it names each file that is not
# formatted and fails if there is one (CI runs it as the test format_check).
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$here"
tool="$(command -v clang-format-14 || command -v clang-format)"
mapfile -t files < <(git ls-files -- '*.cpp' '*.h' ':!:tests/backend/*')
if [ "${1:-}" = "--check" ]; then
  bad=0
  for f in "${files[@]}"; do
    if ! "$tool" --style=file "$f" | cmp -s - "$f"; then
      echo "not formatted: $f (bash tools/format.sh formats it)"
      bad=1
    fi
  done
  exit "$bad"
fi
printf '%s\0' "${files[@]}" | xargs -0 -n 32 -P "$(nproc)" "$tool" --style=file -i
