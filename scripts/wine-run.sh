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
# No .NET and no browser engine: Wine would offer to download them.
export WINEDLLOVERRIDES="mscoree,mshtml="
# The tests show no window, and a display the tests' session may have is not Wine's to use.
unset DISPLAY WAYLAND_DISPLAY

bash "$(dirname "${BASH_SOURCE[0]}")/wine-prefix.sh" "$WINEPREFIX"
# wine64 alone "runs" a 32-bit program as nothing at all, exit code 0, and a test listing would
# find no tests: refused instead.
if [ ! -x /usr/lib/wine/wine ] && [ -f "$1" ]; then
  header=$(od -An -tu4 -j60 -N4 "$1")
  if [ "$(od -An -tx2 -j$((header + 4)) -N2 "$1" | tr -d ' ')" = 014c ]; then
    echo "$1 is a 32-bit program, which this Wine cannot run: install wine32:i386" >&2
    exit 1
  fi
fi
# The server and Wine's own processes (services, devices), which a server starts along with its
# first program, are started apart from the test's output: CTest reads that until every holder
# has closed it, and they live on. Where they are up already, this takes a tenth of a second.
wineserver -p5 </dev/null >/dev/null 2>&1 || true
wine cmd /c exit </dev/null >/dev/null 2>&1 || true
exec wine "$@"
