#!/usr/bin/env bash
# start.sh - starts the program on the definitions the caller names, else on the shipped ones. run.sh starts
# the program through it once the program is built; the program's tests run it on a stand-in program.
#     start.sh PROGRAM SHIPPED-DEFINITIONS [ARGUMENT...]
set -euo pipefail
program=$1
shipped=$2
shift 2
# Given two directories the program would take the first, the shipped one, so that one goes in only when
# the caller names none: no argument the program reads as naming its definitions (--definitions,
# --definitions=DIR, or one that starts with -d, its short form).
for argument in "$@"; do
  case "$argument" in
    --definitions | --definitions=* | -d*) exec "$program" "$@" ;;
  esac
done
exec "$program" --definitions "$shipped" "$@"
