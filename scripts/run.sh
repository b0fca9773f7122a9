#!/usr/bin/env bash
# Installs what is missing, builds, and runs stripview in examples/, where its sample test.png is.
# With a display the window opens for you; without one, the program runs on a virtual X server
# and a screenshot of its window is saved to build/screenshot.png.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"

install_missing_packages
build_project
cd "$STRIPVIEW_ROOT/examples"

if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
  exec "$STRIPVIEW_BUILD/stripview"
fi

make_runtime_folder
trap 'stop_virtual_display; remove_runtime_folder' EXIT
start_virtual_display
"$STRIPVIEW_BUILD/stripview" &
program=$!
window=$(timeout 20 xdotool search --sync --onlyvisible --pid "$program" | head -n1)
shot="$STRIPVIEW_BUILD/screenshot.png"
screenshot_and_close "$window" "$shot"
wait "$program"
echo "Screenshot of the window: $shot"
