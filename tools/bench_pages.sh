#!/usr/bin/env bash
# Builds the benchmarks into build-bench/ (as tools/bench.sh does) and runs
# every list page's benchmark at 10,000 and 100,000 records, three runs each,
# in one session of the tests (private D-Bus, unlocked keyring, Xvfb). Prints
# one table of the ratios page / baseline (min / median / max of the runs)
# against the targets, and last one line: "targets met" or "targets missed:"
# with the ones missed. A target is met when the median meets it and no run
# is above one and a half times it.
#   bash tools/bench_pages.sh [bench_name...]   (default: all page benchmarks)
# TORAVIN_BENCH_RECORDS and TORAVIN_BENCH_RUNS change the counts and runs;
# TORAVIN_BENCH_NO_BUILD=1 runs what build-bench/ holds.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$here/build-bench"
records="${TORAVIN_BENCH_RECORDS:-10000 100000}"
runs="${TORAVIN_BENCH_RUNS:-3}"

if [ "${1:-}" = "--inside" ]; then
  shift
  log="$1"
  shift
  for count in $records; do
    for run in $(seq "$runs"); do
      for bench in "$@"; do
        # The patients page: its table at a desktop width, its cards at a tablet one.
        case "$bench" in
          bench_patients) variants=("table 7 1300" "cards 7 1000") ;;
          *) variants=("-") ;;
        esac
        for variant in "${variants[@]}"; do
          read -r label extra <<<"$variant"
          echo "== $bench $label $count $run" >>"$log"
          # shellcheck disable=SC2086
          "$build/bench/bin/$bench" ${extra:-} --records "$count" >>"$log" 2>/dev/null ||
            echo "failed" >>"$log"
        done
      done
    done
  done
  exit 0
fi

benches=("$@")
if [ ${#benches[@]} -eq 0 ]; then
  benches=(bench_billing bench_patients bench_doctors bench_treatments bench_bookings)
fi
if [ "${TORAVIN_BENCH_NO_BUILD:-}" != 1 ]; then
  "$here/tools/deps.sh" --tests
  TORAVIN_TEST_BUILD=1 TORAVIN_BUILD_DIR="$build" "$here/tools/build.sh" -DTORAVIN_BUILD_BENCH=ON
fi
log="$(mktemp)"
trap 'rm -f "$log"' EXIT
TORAVIN_BENCH_RECORDS="$records" TORAVIN_BENCH_RUNS="$runs" dbus-run-session -- "$here/tools/test_session.sh" "$build" \
  --run "$here/tools/bench_pages.sh" --inside "$log" "${benches[@]}"

python3 - "$log" <<'PY'
import re, statistics, sys

names = {"bench_billing": "billing", "bench_patients": "patients", "bench_doctors": "doctors",
         "bench_treatments": "treatments", "bench_bookings": "all bookings"}
figures = {"new state -> painted:": "new data -> painted", "keystroke -> repainted:": "keystroke -> repainted",
           "resident memory added:": "memory"}
line = re.compile(r"^(\S+)\s+(new state -> painted:|keystroke -> repainted:|resident memory added:).*ratio ([0-9.]+)\s*$")
ratios, failed, order = {}, [], []
bench = label = None
for text in open(sys.argv[1]):
    text = text.rstrip("\n")
    if text.startswith("== "):
        _, bench, label, count, run = text.split()
        continue
    if text == "failed":
        failed.append(f"{names.get(bench, bench)} at {count} (run {run} failed)")
        continue
    m = line.match(text)
    if not m or bench is None:
        continue
    page = names.get(bench, bench)
    # One program measures the doctors' table and cards; the patients' width picks one.
    view = m.group(1) if m.group(1) != "page" else (label if label != "-" else "")
    key = (f"{page} {view}".strip(), int(count), figures[m.group(2)])
    if key not in ratios:
        ratios[key] = []
        order.append(key)
    ratios[key].append(float(m.group(3)))

def target(page, count, figure):
    if count >= 100000:
        return {"new data -> painted": 1.0, "keystroke -> repainted": 0.5, "memory": 1.3}[figure]
    if page.startswith("doctors") and figure == "memory":
        return 1.3
    return None

missed = list(failed)
print(f"{'page':<16} {'records':>8}  {'figure':<24} {'min':>5} {'median':>6} {'max':>5}  {'target':>6}  verdict")
for key in sorted(order, key=lambda k: (k[1], order.index(k))):
    page, count, figure = key
    values = sorted(ratios[key])
    med = statistics.median(values)
    goal = target(page, count, figure)
    verdict = "-"
    if goal is not None:
        ok = med <= goal and values[-1] <= 1.5 * goal
        verdict = "met" if ok else "MISSED"
        if not ok:
            missed.append(f"{page} {figure} at {count} (median {med:.2f}, max {values[-1]:.2f}, target {goal:.2f})")
    goal_text = f"<={goal:.2f}" if goal is not None else "-"
    print(f"{page:<16} {count:>8}  {figure:<24} {values[0]:5.2f} {med:6.2f} {values[-1]:5.2f}  {goal_text:>6}  {verdict}"
          f"  ({len(values)} runs)")
print("targets met" if not missed else "targets missed: " + "; ".join(missed))
PY
