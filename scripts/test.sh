#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test with CTest. Window tests get their own
# virtual X server and window manager, so no display is needed. Then builds for Windows and runs
# the Windows build's tests under Wine, on the same display.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"

install_missing_packages
generate_locales
build_project
start_virtual_display
trap stop_virtual_display EXIT
cd "$STRIPVIEW_BUILD"
ctest --output-on-failure --timeout 120 "$@"

# The Windows build and its tests under Wine: among them the executables' checks, the zip's, and
# the window tests, on the virtual display, which is still up.
bash "$STRIPVIEW_ROOT/scripts/build-windows.sh"
ctest --test-dir "$STRIPVIEW_ROOT/build-windows/x64" --output-on-failure --timeout 300
