#!/usr/bin/env bash
# Cross-builds the program for Windows (stripview.exe, the Qt-free platform library and its
# tests) with mingw-w64: 64-bit into build-windows/x64, 32-bit into build-windows/x86. The 64-bit
# tests then run under Wine with `ctest --test-dir build-windows/x64`; Debian's Wine runs no
# 32-bit programs without the i386 architecture, so the 32-bit build is only compiled.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"

# The compilers with POSIX threads (std::thread and std::mutex need them), zlib for Windows,
# Wine with its Tahoma (the form's font, for text measured as on Windows) and the Japanese font
# a prefix links to it, GoogleTest's source, and what fetching libspng's source takes (libspng0
# names the version the Linux build links).
STRIPVIEW_PACKAGES=(
  cmake make dpkg-dev libspng0 googletest nlohmann-json3-dev
  g++-mingw-w64-x86-64-posix g++-mingw-w64-i686-posix libz-mingw-w64-dev
  wine wine64 fonts-wine fonts-ipafont-gothic
)
install_missing_packages

windows_build="$STRIPVIEW_ROOT/build-windows"
mkdir -p "$windows_build"
# libspng is built from Debian's source of the version the Linux build links.
spng_source=$(bash "$STRIPVIEW_ROOT/fuzz/libspng-source.sh" "$windows_build/libspng-source")
for target in x64:x86_64-w64-mingw32 x86:i686-w64-mingw32; do
  dir="$windows_build/${target%%:*}"
  mkdir -p "$dir"
  configure_and_build "$dir" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE="$STRIPVIEW_ROOT/cmake/toolchains/${target#*:}.cmake" \
    -DSTRIPVIEW_SPNG_SOURCE="$spng_source"
done
