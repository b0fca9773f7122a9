#!/usr/bin/env bash
# Time from starting stripview to its window being on the screen, for the sample picture and a
# 4096 x 4096 one, on a virtual X server: bench/startup.sh [RUNS]
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../scripts/setup.sh"
runs=${1:-5}
start_virtual_display
trap stop_virtual_display EXIT
big=$(mktemp -d)
convert -size 4096x4096 plasma:fractal -depth 8 "PNG24:$big/test.png" 2>/dev/null
for folder in "$STRIPVIEW_ROOT/examples" "$big"; do
  times=()
  for _ in $(seq "$runs"); do
    cd "$folder"
    begin=$(date +%s%N)
    "$STRIPVIEW_BUILD/stripview" 2>/dev/null &
    program=$!
    until xdotool search --onlyvisible --pid "$program" >/dev/null 2>&1; do sleep 0.005; done
    times+=($(( ($(date +%s%N) - begin) / 1000000 )))
    kill "$program"; wait "$program" 2>/dev/null || true
  done
  echo "$(identify -format '%wx%h' "$folder/test.png"): ${times[*]} ms to a visible window"
done
rm -rf "$big"
