#!/usr/bin/env bash
# Time from starting stripview to its window being on the screen, for the sample picture and a
# 4096 x 4096 one, on a virtual X server with a window manager:
#   bench/startup.sh [RUNS] [EXECUTABLE...]
# With several executables (an older build beside this one, say) the runs take turns, round by
# round, so that a machine busy with other work weighs on each alike.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../scripts/setup.sh"
runs=${1:-5}
shift || true
executables=()
for e in "$@"; do executables+=("$(realpath "$e")"); done
[ ${#executables[@]} -gt 0 ] || executables=("$STRIPVIEW_BUILD/stripview")
start_virtual_display
trap stop_virtual_display EXIT
big=$(mktemp -d)
convert -size 4096x4096 plasma:fractal -depth 8 "PNG24:$big/test.png" 2>/dev/null
folders=("$STRIPVIEW_ROOT/examples" "$big")

# Milliseconds from starting EXECUTABLE in FOLDER to its first visible window.
time_to_window() {
  cd "$2"
  local begin program
  begin=$(date +%s%N)
  "$1" 2>/dev/null &
  program=$!
  until xdotool search --onlyvisible --pid "$program" >/dev/null 2>&1; do
    kill -0 "$program" 2>/dev/null || { echo "$1 ended without a window" >&2; return 1; }
    sleep 0.005
  done
  echo $(( ($(date +%s%N) - begin) / 1000000 ))
  kill "$program"; wait "$program" 2>/dev/null || true
}

declare -A times
for _ in $(seq "$runs"); do
  for f in "${!folders[@]}"; do
    for e in "${!executables[@]}"; do
      times[$f,$e]+="$(time_to_window "${executables[$e]}" "${folders[$f]}") "
    done
  done
done
for f in "${!folders[@]}"; do
  for e in "${!executables[@]}"; do
    echo "$(identify -format '%wx%h' "${folders[$f]}/test.png") ${executables[$e]}:" \
      "${times[$f,$e]}ms to a visible window"
  done
done
rm -rf "$big"
