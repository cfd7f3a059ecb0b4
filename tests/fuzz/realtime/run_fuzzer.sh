#!/usr/bin/env bash
# Builds the realtime decoder's fuzzer with clang (a build target), or runs
# it for a while (a test); any crash, leak, sanitizer report or hang fails.
# Usage: run_fuzzer.sh build <source dir> <output dir>
#        run_fuzzer.sh run   <source dir> <output dir> [seconds]
set -euo pipefail
step="$1"
src="$2"
out="$3"
seconds="${4:-20}"
here="$src/tests/fuzz/realtime"
sources=("$src/platform/realtime/socket_io_decoder.cpp" "$here/decoder_fuzzer.cpp")
binary="$out/decoder_fuzzer"
mkdir -p "$out/corpus"

rebuild=0
[ -x "$binary" ] || rebuild=1
for f in "${sources[@]}" "$src/platform/realtime/socket_io_decoder.h"; do
  [ "$f" -nt "$binary" ] && rebuild=1
done
if [ "$step" = build ]; then
  if [ "$rebuild" = 1 ]; then
    clang++-14 -std=c++20 -O1 -g -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=all \
      -I"$src/platform" "${sources[@]}" -o "$binary"
  fi
  exit 0
fi

cp -f "$here/corpus/"* "$out/corpus/"
exec "$binary" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=4096 \
  -dict="$here/decoder.dict" -artifact_prefix="$out/" -print_final_stats=1 "$out/corpus"
