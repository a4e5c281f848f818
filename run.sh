#!/usr/bin/env bash
# run.sh - builds an optimised release and starts the program on the shipped definitions.
set -euo pipefail
cd "$(dirname "$0")"
./install-deps.sh

build=build/release
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVORNALIX_BUILD_TESTS=OFF >/dev/null
cmake --build "$build" -j "$(nproc)"

program="$build/src/app/vornalix"
if [ ! -x "$program" ]; then
  echo "Built the libraries; the desktop program (vornalix) is not built yet."
  exit 0
fi
exec "$program" --definitions "$(pwd)/definitions" "$@"
