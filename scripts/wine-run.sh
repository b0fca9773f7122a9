#!/usr/bin/env bash
# Runs a Windows program under Wine, as CTest runs the Windows build's tests:
#   scripts/wine-run.sh PREFIX PROGRAM [ARGUMENT...]
# PREFIX is a Wine prefix of the build's own, made (scripts/wine-prefix.sh) on first use and
# again when it no longer fits the installed Wine. A wineserver stays up for 5 s
# after its last program has ended, so that the tests, one after another, need not start one
# each (several seconds a test otherwise), and then ends by itself with Wine's own processes:
# nothing is left running once the tests are over, and nothing holds CTest's output open.
set -euo pipefail
export WINEPREFIX=$1
shift
export WINEDEBUG=-all
# The tests show no window, and a display the tests' session may have is not Wine's to use.
unset DISPLAY WAYLAND_DISPLAY

bash "$(dirname "${BASH_SOURCE[0]}")/wine-prefix.sh" "$WINEPREFIX"
# A program this Wine cannot run is refused: a test listing would find no tests in it.
[ ! -f "$1" ] || bash "$(dirname "${BASH_SOURCE[0]}")/wine-can-run.sh" "$1"
# The server and Wine's own processes (services, devices), which a server starts along with its
# first program, are started apart from the test's output: CTest reads that until every holder
# has closed it, and they live on. Where they are up already, this takes a tenth of a second.
wineserver -p5 </dev/null >/dev/null 2>&1 || true
wine cmd /c exit </dev/null >/dev/null 2>&1 || true
# Wine has been seen, on a loaded machine, failing to map a program it ran a moment before; it
# then hands the file to start.exe, which says so on standard output and exits with 1. The
# program never ran, so it is started again, twice at most.
output=$(mktemp)
trap 'rm -f "$output"' EXIT
for attempt in 1 2 3; do
  status=0
  wine "$@" | tee "$output" || status=${PIPESTATUS[0]}
  [ "$status" -eq 1 ] && [ "$attempt" -lt 3 ] &&
    head -n 1 "$output" | grep -q '^Application could not be started' || exit "$status"
  echo "wine-run.sh: Wine did not start $1; starting it again" >&2
  sleep 1
done
