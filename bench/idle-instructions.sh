#!/usr/bin/env bash
# Instructions stripview runs while it sits idle with the edit box focused and the caret
# blinking, counted by callgrind (repeatable on a busy machine, unlike times):
#   bench/idle-instructions.sh [PROGRAM] [SECONDS]
# PROGRAM defaults to the build's stripview, SECONDS to 5. The picture is 1600 x 300, so the
# strip is 1600 pixels wide.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../scripts/setup.sh"
program=$(realpath "${1:-$STRIPVIEW_BUILD/stripview}")
seconds=${2:-5}
install_missing_packages
work=$(mktemp -d)
start_virtual_display
trap 'stop_virtual_display; rm -rf "$work"' EXIT
convert -seed 1 -size 1600x300 plasma:fractal -depth 8 "PNG24:$work/test.png"
cd "$work"
valgrind --tool=callgrind --instr-atstart=no --callgrind-out-file="$work/callgrind.out" \
  "$program" 2>/dev/null &
pid=$!
until xdotool search --onlyvisible --name '^Form1$' >/dev/null 2>&1; do sleep 0.2; done
sleep 3  # past the first paint; the caret blinks from here on
callgrind_control -i on "$pid" >/dev/null 2>&1
sleep "$seconds"
callgrind_control -i off "$pid" >/dev/null 2>&1
callgrind_control -d "$pid" >/dev/null 2>&1
sleep 1
kill "$pid"
wait "$pid" 2>/dev/null || true
total=$(callgrind_annotate "$work"/callgrind.out.1 2>/dev/null | sed -n 's/ *(100.0%) *PROGRAM TOTALS//p')
echo "instructions in $seconds s idle, focused: $total"
