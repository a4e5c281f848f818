#!/usr/bin/env bash
# start.sh - starts the program on the definitions the caller names, else on the shipped ones. run.sh starts
# the program through it once the program is built; the program's tests run it on a stand-in program.
#     start.sh PROGRAM SHIPPED-DEFINITIONS [ARGUMENT...]
set -euo pipefail
program=$1
shipped=$2
shift 2
# Given two directories the program would take the first, the shipped one, so that one goes in only when
# the caller names none. The arguments are read as the program reads them, wherever they stand, so that
# the two never differ on whether a directory was named: --definitions DIR, --definitions=DIR, -d DIR and
# -d=DIR name one; the argument after --help or -h is help's value, whatever it looks like; and -dDIR,
# which the program refuses rather than guess whether DIR was meant as the value, is refused here in the
# program's words before anything starts.
helpsValue=false
for argument in "$@"; do
  if [ "$helpsValue" = true ]; then
    helpsValue=false
    continue
  fi
  case "$argument" in
    --definitions | --definitions=* | -d | -d=*) exec "$program" "$@" ;;
    -d?*)
      echo "Error parsing command line arguments. (Unrecognized parameter '${argument%%=*}': the value of" \
           "'-d' follows as the next argument or after '='.)" >&2
      exit 1
      ;;
    --help | -h) helpsValue=true ;;
  esac
done
exec "$program" --definitions "$shipped" "$@"
