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
  # Names each place that would change ("code should be clang-formatted").
  printf '%s\0' "${files[@]}" | xargs -0 -n 32 -P "$(nproc)" "$tool" --style=file --dry-run --Werror
  exit
fi
printf '%s\0' "${files[@]}" | xargs -0 -n 32 -P "$(nproc)" "$tool" --style=file -i
