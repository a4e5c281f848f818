#!/usr/bin/env bash
# bench/run.sh - builds a release tree with the tests and benchmarks, then runs every benchmark program
# and prints its figures; it fails when a program does.
set -euo pipefail
cd "$(dirname "$0")/.."
./install-deps.sh

build=build/bench
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVORNALIX_SANITIZE=OFF -DVORNALIX_BUILD_TESTS=ON >/dev/null
cmake --build "$build" -j4

# Every program runs even when one before it failed; the script fails when any did (a road that erred or
# took no sample ends its program with a non-zero status).
failed=()
for program in "$build"/bench/*Bench; do
  [ -x "$program" ] || continue
  echo "== $(basename "$program")"
  "$program" --benchmark_counters_tabular=true "$@" || failed+=("$(basename "$program")")
done
if [ ${#failed[@]} -ne 0 ]; then
  echo "Failed: ${failed[*]}"
  exit 1
fi
