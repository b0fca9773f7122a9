#!/usr/bin/env bash
# Builds with AddressSanitizer, LeakSanitizer and UBSan into build-asan/ and runs every test
# there, window tests included: any fault or leak a sanitizer finds fails the test it happens in.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"
STRIPVIEW_BUILD="$STRIPVIEW_ROOT/build-asan"

install_missing_packages
generate_locales
# The option stays in the cache, so the ordinary build step builds the sanitized variant.
cmake -S "$STRIPVIEW_ROOT" -B "$STRIPVIEW_BUILD" -DSTRIPVIEW_SANITIZE=ON >/dev/null
build_project
make_test_home
start_virtual_display
trap 'stop_virtual_display; remove_test_home' EXIT
# The programs the tests start inherit these.
export ASAN_OPTIONS=detect_leaks=1:strict_init_order=1:check_initialization_order=1
export LSAN_OPTIONS=suppressions=$STRIPVIEW_ROOT/tests/sanitizer/lsan.supp:print_suppressions=0
export UBSAN_OPTIONS=print_stacktrace=1
cd "$STRIPVIEW_BUILD"
# A package is built as a Release build of its own, sanitized or not: the ordinary run has it.
ctest --output-on-failure --timeout 300 -LE package "$@"
