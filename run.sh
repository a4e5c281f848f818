#!/usr/bin/env bash
# run.sh - builds an optimised release and starts the program on the shipped definitions, or on the caller's
# own (--definitions DIR).
set -euo pipefail
# The program runs in the caller's directory, so that a file named on the command line is found there.
caller=$(pwd)
cd "$(dirname "$0")"
root=$(pwd)
./install-deps.sh

build=build/release
# As many compile jobs as the machine has cores, unless CMAKE_BUILD_PARALLEL_LEVEL says how many.
jobs=${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}
echo "run.sh: configuring and building the optimised program in $build with $jobs jobs" \
     "(CMAKE_BUILD_PARALLEL_LEVEL sets how many)..."
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVORNALIX_BUILD_TESTS=OFF >/dev/null
cmake --build "$build" -j "$jobs"

program="$root/$build/src/app/vornalix"
if [ ! -x "$program" ]; then
  echo "Built the libraries; the desktop program (vornalix) is not built yet."
  exit 0
fi

# A desktop window needs a display. Without one Qt would stop with a message about its platform
# plug-in; the offscreen platform lets the program start, though nothing can be seen or clicked.
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  echo "run.sh: no display (DISPLAY and WAYLAND_DISPLAY are unset); starting on the offscreen platform," \
       "where the window cannot be seen: the program runs until Ctrl+C here ends it. Start it on a" \
       "desktop, or on a virtual display of the Debian package xvfb: 'Xvfb :99 &', then" \
       "'DISPLAY=:99 ./run.sh'; or 'xvfb-run -a ./run.sh'." >&2
  export QT_QPA_PLATFORM=offscreen
fi

# The shipped definitions go in as the program's default, which it takes only where the command line names
# no directory: the command line goes to the program unchanged, and the program alone reads it.
export VORNALIX_DEFINITIONS="$root/definitions"
cd "$caller"
exec "$program" "$@"
