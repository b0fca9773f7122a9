#!/usr/bin/env bash
# stripview against feh, side by side: milliseconds from launch to the first paint of the window
# and memory, program and X server together, in one Xvfb without a window manager and one D-Bus
# session bus.
#
#   bench/compare-feh.sh [ROUNDS] [PLOT.png]
#
# ROUNDS (default 5) interleaved rounds; each round runs the programs on every picture, the
# order of the programs changing from round to round. Besides stripview and feh, the yardstick
# build/bench/qt_floor runs as an empty Qt Widgets window ("qt-window") and as one with the
# picture and the edit box's text ("qt-content"): what Qt costs on its own. Prints the medians,
# the first-paint ratios (stripview / feh, and the yardsticks' / feh) for 640x480 and 4096x4096
# and the memory ratio for 4096x4096 beyond 16x16. With PLOT.png it also draws first-paint time
# against picture size for stripview, feh and qt-content.
# STRIPVIEW_PROGRAM names another build of stripview to measure (an earlier one, say); without
# it the project is built first. STRIPVIEW_BASELINE names a second build measured in the same
# rounds as "baseline", for a before-and-after that one machine's load cannot tilt.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../scripts/setup.sh"
rounds=${1:-5}
plot=${2:-}
install_missing_packages
[ -n "${STRIPVIEW_PROGRAM:-}" ] || build_project
stripview=${STRIPVIEW_PROGRAM:-$STRIPVIEW_BUILD/stripview}
baseline=${STRIPVIEW_BASELINE:-}
measured=(stripview feh qt-window qt-content)
[ -n "$baseline" ] && measured+=(baseline)

work=$(mktemp -d)
server=""
cleanup() {
  [ -n "$server" ] && kill "$server" 2>/dev/null && wait "$server" 2>/dev/null
  stop_session_bus
  remove_runtime_folder
  rm -rf "$work"
}
trap cleanup EXIT
make_runtime_folder

# Without a session bus, libdbus would run dbus-launch at every start, which no desktop user
# waits for: all programs run on one bus that outlives them, as a desktop's does.
start_session_bus

# Photo-like pictures: a plasma fractal (smooth areas and fine detail), always the same one.
sides=(16 640x480 4096)
[ -n "$plot" ] && sides=(16 256 640x480 1024 2048 3072 4096)
for side in "${sides[@]}"; do
  size=$side
  [[ $size == *x* ]] || size=${side}x${side}
  mkdir -p "$work/$size"
  convert -seed 1 -size "$size" plasma:fractal -depth 8 "PNG24:$work/$size/test.png"
done

# -noreset: the server lives on between clients, as a desktop's does, so no client pays for
# faulting in the framebuffer. The screen is large enough for a 4096x4096 window.
start_server() {
  local fdfile="$work/display"
  rm -f "$fdfile"
  Xvfb -displayfd 3 -noreset -screen 0 4200x4200x24 -nolisten tcp 3>"$fdfile" 2>/dev/null &
  server=$!
  for _ in $(seq 200); do grep -q '^[0-9]\+$' "$fdfile" && break; sleep 0.05; done
  export DISPLAY=":$(head -n1 "$fdfile")"
  for _ in $(seq 200); do xprop -root >/dev/null 2>&1 && break; sleep 0.05; done
}
stop_server() {
  kill "$server" && wait "$server" 2>/dev/null || true
  server=""
}

measure() {  # stripview|feh|qt-window|qt-content folder
  local name=$1 folder=$2 command
  case $name in
    stripview) command=("$stripview") ;;
    baseline) command=("$baseline") ;;
    feh) command=(feh test.png) ;;
    qt-window) command=("$STRIPVIEW_BUILD/bench/qt_floor" window) ;;
    qt-content) command=("$STRIPVIEW_BUILD/bench/qt_floor" content) ;;
  esac
  (cd "$folder" && "$STRIPVIEW_BUILD/bench/first_paint" --server-pid "$server" -- "${command[@]}")
}

# Times: every round in the one server.
results="$work/results"
echo "load before: $(cut -d' ' -f1-3 /proc/loadavg)"
start_server
for round in $(seq "$rounds"); do
  programs=("${measured[@]}")
  # Each program takes each place in turn.
  for _ in $(seq $(( round % ${#programs[@]} ))); do
    programs=("${programs[@]:1}" "${programs[0]}")
  done
  for folder in "$work"/*x*/; do
    size=$(basename "$folder")
    for program in "${programs[@]}"; do
      echo "$program $size $(measure "$program" "$folder")" >>"$results"
    done
  done
done
stop_server
# Memory: a fresh server for each run, as the server keeps some of what a client freed for a
# while and would charge it to the next one.
memory_results="$work/memory"
for round in $(seq "$rounds"); do
  for size in 16x16 4096x4096; do
    for program in stripview feh ${baseline:+baseline}; do
      start_server
      echo "$program $size $(measure "$program" "$work/$size")" >>"$memory_results"
      stop_server
    done
  done
done
echo "load after: $(cut -d' ' -f1-3 /proc/loadavg)"

# Median of the field `key` for one program and picture size.
median() {  # program size key [results]
  grep "^$1 $2 " "${4:-$results}" | tr ' ' '\n' | sed -n "s/^$3=//p" | sort -g |
    awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}
memory() {  # program size: KiB, program and server together
  grep "^$1 $2 " "$memory_results" | tr ' ' '\n' | grep -E '^(server_)?pss_kib=' |
    cut -d= -f2 | paste - - | awk '{ print $1 + $2 }' | sort -g |
    awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

printf '%-10s %-10s %8s %10s %11s\n' program picture map_ms damage_ms covered_ms
for size in $(ls "$work" | grep x | sort -t x -k1,1n); do
  for program in "${measured[@]}"; do
    printf '%-10s %-10s %8s %10s %11s\n' "$program" "$size" "$(median $program "$size" map_ms)" \
      "$(median $program "$size" damage_ms)" "$(median $program "$size" covered_ms)"
  done
done
for size in 16x16 4096x4096; do
  for program in stripview feh ${baseline:+baseline}; do
    echo "memory $program $size: $(( $(memory $program $size) / 1024 )) MiB (program + server)"
  done
done
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }
for size in 640x480 4096x4096; do
  echo "first paint $size: stripview/feh = $(ratio "$(median stripview $size damage_ms)" \
    "$(median feh $size damage_ms)") (first damage), $(ratio \
    "$(median stripview $size covered_ms)" "$(median feh $size covered_ms)") (window covered)"
  for program in qt-window qt-content ${baseline:+baseline}; do
    echo "  yardstick $program/feh = $(ratio "$(median $program $size damage_ms)" \
      "$(median feh $size damage_ms)") (first damage)"
  done
done
mine=$(( $(memory stripview 4096x4096) - $(memory stripview 16x16) ))
theirs=$(( $(memory feh 4096x4096) - $(memory feh 16x16) ))
echo "memory 4096x4096 beyond 16x16: stripview $((mine / 1024)) MiB, feh $((theirs / 1024)) MiB," \
  "stripview/feh = $(ratio "$mine" "$theirs")"

if [ -n "$plot" ]; then
  table="$work/plot.dat"
  for size in $(ls "$work" | grep x | sort -t x -k1,1n); do
    w=${size%x*} h=${size#*x}
    echo "$(awk -v w="$w" -v h="$h" 'BEGIN { print w * h / 1e6 }') $(median stripview "$size" \
      damage_ms) $(median feh "$size" damage_ms) $(median qt-content "$size" damage_ms)" >>"$table"
  done
  gnuplot <<EOF
set terminal pngcairo size 800,500
set output "$plot"
set title "Launch to first paint, medians of $rounds interleaved rounds (Xvfb, no window manager)"
set xlabel "picture size (megapixels)"
set ylabel "milliseconds"
set key left top
set grid
plot "$table" using 1:2 with linespoints title "stripview", \
     "$table" using 1:3 with linespoints title "feh", \
     "$table" using 1:4 with linespoints dashtype 2 title "plain Qt Widgets: picture and edit box"
EOF
  echo "plot: $plot"
fi
