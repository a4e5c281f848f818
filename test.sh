#!/usr/bin/env bash
# test.sh - checks the formatting, builds everything with AddressSanitizer and UBSan and runs every test
# program through CTest.
set -euo pipefail
cd "$(dirname "$0")"
./install-deps.sh

unformatted=$(git ls-files '*.h' '*.cpp' | xargs clang-format --dry-run 2>&1 | grep -oE '^[^:]+:[0-9]+' |
    cut -d: -f1 | sort -u || true)
if [ -n "$unformatted" ]; then
  echo "These files are not formatted (run clang-format -i on them):"
  echo "$unformatted"
  exit 1
fi

build=build/test
# As many compile jobs and test programs at once as the machine has cores, unless
# CMAKE_BUILD_PARALLEL_LEVEL says how many.
jobs=${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVORNALIX_SANITIZE=ON >/dev/null
cmake --build "$build" -j "$jobs"

export ASAN_OPTIONS=halt_on_error=1:detect_leaks=1
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
export QT_QPA_PLATFORM=offscreen
status=0
ctest --test-dir "$build" --output-on-failure -j "$jobs" || status=$?

cases=$(find "$build" -name '*_tests' -type f -perm -u+x -exec {} --gtest_list_tests \; 2>/dev/null |
    grep -c '^  ' || true)
echo "Summary: $(ctest --test-dir "$build" -N | grep -oE "Total Tests: [0-9]+" | grep -oE "[0-9]+") programs," \
     "$cases cases; $([ $status -eq 0 ] && echo passed || echo FAILED)"
exit $status
