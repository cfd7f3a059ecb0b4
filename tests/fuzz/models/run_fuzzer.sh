#!/usr/bin/env bash
# Builds the record fuzzer with clang (a build target), or runs it for a
# while (a test); any crash, leak or sanitizer report fails. The main build
# uses g++, so this compiles the record sources itself.
#   run_fuzzer.sh build <source dir> <generated header dir> <work dir> [jobs]
#   run_fuzzer.sh run   <source dir> <work dir> <seconds>
set -euo pipefail
step="$1"; src="$2"
here="$src/tests/fuzz/models"

if [ "$step" = run ]; then
  work="$3"; seconds="$4"
  mkdir -p "$work/corpus" "$work/artifacts"
  export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1"
  export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
  # New inputs go to the work corpus; the committed seeds are only read.
  exec "$work/fuzz_records" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=8192 \
    -print_final_stats=1 -artifact_prefix="$work/artifacts/" "$work/corpus" "$here/corpus"
fi

generated="$3"; work="$4"; jobs="${5:-2}"
cxx="${TORAVIN_FUZZ_CXX:-clang++-14}"
# The objects go through ccache when it is there, as the main build's do.
launcher=()
if command -v ccache >/dev/null 2>&1; then launcher=(ccache); fi
mkdir -p "$work/obj" "$work/corpus" "$work/artifacts"

flags=(-std=c++20 -O1 -gline-tables-only -fPIC -fno-omit-frame-pointer
       -fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all
       -D_GLIBCXX_ASSERTIONS -DQT_FORCE_ASSERTS
       -I"$src/app" -I"$generated")
read -r -a qt_flags <<< "$(pkg-config --cflags Qt6Core)"
read -r -a qt_libs <<< "$(pkg-config --libs Qt6Core)"

# The record sources are compiled in as many batches as jobs, each one
# translation unit (their file-local names are unique for the library's own
# unity build), which parses the JSON and Qt headers once a batch instead of
# once a file. A batch is rebuilt when any of its sources, or any record
# header, is newer than its object.
newest_header="$(ls -t "$src"/app/core/models/*.h "$generated/build_settings.h" | head -n 1)"
records=("$src"/app/core/models/*.cpp)
sources=("$here/fuzz_records.cpp")
for ((batch = 0; batch < jobs; batch++)); do
  unity="$work/records_$batch.cpp"
  : >"$unity.new"
  for ((i = batch; i < ${#records[@]}; i += jobs)); do
    printf '#include "%s"\n' "${records[$i]}" >>"$unity.new"
  done
  if cmp -s "$unity.new" "$unity"; then rm "$unity.new"; else mv "$unity.new" "$unity"; fi
  sources+=("$unity")
done
pids=()
objects=()
for source in "${sources[@]}"; do
  object="$work/obj/$(basename "${source%.cpp}").o"
  objects+=("$object")
  fresh=1
  [ -f "$object" ] && [ "$object" -nt "$source" ] && [ "$object" -nt "$newest_header" ] || fresh=0
  if [ "$fresh" = 1 ] && [ "$source" != "$here/fuzz_records.cpp" ]; then
    while read -r line; do
      included="${line#\#include \"}"; included="${included%\"}"
      [ "$object" -nt "$included" ] || fresh=0
    done <"$source"
  fi
  if [ "$fresh" = 1 ]; then continue; fi
  "${launcher[@]}" "$cxx" "${flags[@]}" "${qt_flags[@]}" -c "$source" -o "$object" &
  pids+=($!)
  # Its own job limit, beside the main build.
  if [ "${#pids[@]}" -ge "$jobs" ]; then wait "${pids[0]}"; pids=("${pids[@]:1}"); fi
done
for pid in "${pids[@]}"; do wait "$pid"; done

"$cxx" -fsanitize=fuzzer,address,undefined "${objects[@]}" "${qt_libs[@]}" -lsimdjson \
  -o "$work/fuzz_records"
