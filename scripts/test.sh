#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test with CTest. Window tests get their own
# virtual X server and window manager, so no display is needed. Then builds for Windows and runs
# the Windows builds' tests under Wine, on the same display. Arguments go to the Linux tests'
# CTest only (`scripts/test.sh -L window`); the Windows tests run whole.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"

install_missing_packages
generate_locales
build_project
make_runtime_folder
make_test_home
start_virtual_display
trap 'stop_virtual_display; remove_runtime_folder; remove_test_home' EXIT
cd "$STRIPVIEW_BUILD"
ctest --output-on-failure --timeout 120 "$@"

# The Windows builds and their tests under Wine: the 64-bit build's, among them the executables'
# checks, the zip's, and the window tests of both executables on the virtual display, which is
# still up; then the 32-bit build's. A build whose tests Wine cannot list has none: an error.
bash "$STRIPVIEW_ROOT/scripts/build-windows.sh"
for machine in x64 x86; do
  ctest --test-dir "$STRIPVIEW_ROOT/build-windows/$machine" --output-on-failure --timeout 300 \
    --no-tests=error
done
