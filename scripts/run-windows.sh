#!/usr/bin/env bash
# Builds what is missing of the Windows build and runs stripview.exe under Wine in examples/,
# where its sample test.png is: scripts/run-windows.sh [x64|x86] (x64 unless told).
# It runs in a Wine prefix of the project's own, build-windows/run-prefix, set up as the tests'
# (scripts/wine-prefix.sh: Wine's Tahoma, IPAGothic for the Japanese text), never in ~/.wine.
# With a display the window opens for you; without one, the program runs on a virtual X server
# and a screenshot of its window is saved to build-windows/screenshot-<x64|x86>.png.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"
# The virtual display's window manager logs there.
STRIPVIEW_BUILD="$STRIPVIEW_ROOT/build-windows"

machine=${1:-x64}
case $machine in
  x64 | x86) ;;
  *) echo "usage: scripts/run-windows.sh [x64|x86]" >&2; exit 2 ;;
esac
bash "$STRIPVIEW_ROOT/scripts/build-windows.sh"
executable="$STRIPVIEW_ROOT/build-windows/$machine/stripview.exe"
bash "$STRIPVIEW_ROOT/scripts/wine-can-run.sh" "$executable"
export WINEPREFIX="$STRIPVIEW_ROOT/build-windows/run-prefix" WINEDEBUG=-all
bash "$STRIPVIEW_ROOT/scripts/wine-prefix.sh" "$WINEPREFIX"
cd "$STRIPVIEW_ROOT/examples"

if [ -n "${DISPLAY:-}" ]; then
  exec wine "$executable"
fi

# The prefix's server and Wine's own processes end before the display they show on.
trap 'wineserver -k 2>/dev/null || true; stop_virtual_display' EXIT
start_virtual_display
wine "$executable" &
program=$!
# Wine names a program's X windows' class after its executable.
window=$(timeout 30 xdotool search --sync --onlyvisible --class '^stripview\.exe$' | head -n1)
shot="$STRIPVIEW_ROOT/build-windows/screenshot-$machine.png"
screenshot_and_close "$window" "$shot"
wait "$program"
echo "Screenshot of the window: $shot"
