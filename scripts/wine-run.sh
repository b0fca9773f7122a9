#!/usr/bin/env bash
# Runs a Windows program under Wine, as CTest runs the Windows build's tests:
#   scripts/wine-run.sh PREFIX PROGRAM [ARGUMENT...]
# PREFIX is a Wine prefix of the build's own, made on first use. A wineserver stays up for 5 s
# after its last program has ended, so that the tests, one after another, need not start one
# each (several seconds a test otherwise), and then ends by itself with Wine's own processes:
# nothing is left running once the tests are over, and nothing holds CTest's output open.
set -euo pipefail
export WINEPREFIX=$1
shift
export WINEDEBUG=-all
# No .NET and no browser engine: Wine would offer to download them while making the prefix.
export WINEDLLOVERRIDES="mscoree,mshtml="
# The tests show no window, and a display the tests' session may have is not Wine's to use.
unset DISPLAY WAYLAND_DISPLAY

# Tests that run at the same time make the prefix once; a making cut short is done again.
(
  flock 9
  if [ ! -f "$WINEPREFIX.made" ]; then
    wineboot -i >/dev/null 2>&1
    wineserver -w
    touch "$WINEPREFIX.made"
  fi
) 9>"$WINEPREFIX.lock"
# The server and Wine's own processes (services, devices), which a server starts along with its
# first program, are started apart from the test's output: CTest reads that until every holder
# has closed it, and they live on. Where they are up already, this takes a tenth of a second.
wineserver -p5 </dev/null >/dev/null 2>&1 || true
wine cmd /c exit </dev/null >/dev/null 2>&1 || true
exec wine "$@"
