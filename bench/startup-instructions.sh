#!/usr/bin/env bash
# Instructions stripview runs from its start to its first paint, thread by thread, counted by
# callgrind (repeatable on a busy machine, unlike times):
#   bench/startup-instructions.sh [PROGRAM] [WIDTHxHEIGHT]
# PROGRAM defaults to the build's stripview, the picture to a 640x480 photo-like one. The count
# stops where the window icon is set, right after the first paint. The program runs on a D-Bus
# session bus of its own, as on a desktop. With STRIPVIEW_CALLGRIND_OUT=FOLDER callgrind's files
# are kept there (out.1-01 the main thread's), for callgrind_annotate.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../scripts/setup.sh"
program=$(realpath "${1:-$STRIPVIEW_BUILD/stripview}")
size=${2:-640x480}
install_missing_packages
work=$(mktemp -d)
start_virtual_display
bus_info=$(dbus-daemon --session --fork --print-address=1 --print-pid=1)
export DBUS_SESSION_BUS_ADDRESS=$(sed -n 1p <<<"$bus_info")
trap 'stop_virtual_display; kill "$(sed -n 2p <<<"$bus_info")"; rm -rf "$work"' EXIT
convert -seed 1 -size "$size" plasma:fractal -depth 8 "PNG24:$work/test.png"
cd "$work"
valgrind --tool=callgrind --separate-threads=yes --callgrind-out-file="$work/out" \
  --dump-before='*IconAfterFirstPaint::Apply*' "$program" >/dev/null 2>&1 &
pid=$!
until ls "$work"/out.*-01 >/dev/null 2>&1; do sleep 0.5; done
sleep 1
kill "$pid"
wait "$pid" 2>/dev/null || true
total() { callgrind_annotate "$1" 2>/dev/null | sed -n 's/ *(100.0%) *PROGRAM TOTALS//p'; }
echo "main thread, start to first paint: $(total "$work"/out.1-01)"
if [ -n "${STRIPVIEW_CALLGRIND_OUT:-}" ]; then
  mkdir -p "$STRIPVIEW_CALLGRIND_OUT"
  cp "$work"/out* "$STRIPVIEW_CALLGRIND_OUT"
fi
for part in "$work"/out-*; do
  thread=${part##*-}
  [ "$thread" = 01 ] && continue
  echo "thread $thread (its whole life): $(total "$part")"
done
