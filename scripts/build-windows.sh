#!/usr/bin/env bash
# Cross-builds the program for Windows (stripview.exe, the Qt-free platform library and its
# tests) with mingw-w64: 64-bit into build-windows/x64, 32-bit into build-windows/x86. The 64-bit
# tests then run under Wine with `ctest --test-dir build-windows/x64`, the 32-bit ones with
# `ctest --test-dir build-windows/x86`. Both executables go into
# build-windows/stripview-<version>-windows.zip.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"

# The compilers with POSIX threads (std::thread and std::mutex need them), zlib for Windows,
# Wine for 64-bit and 32-bit programs (wine32 from the i386 architecture, which the set-up adds)
# with its Tahoma (the form's font, for text measured as on Windows) and the Japanese font a
# prefix links to it, GoogleTest's source, what fetching the sources of libspng, ISA-L, libdeflate
# and Google Benchmark takes (libspng0, libisal-dev, libdeflate-dev and libbenchmark-dev name the
# versions the Linux builds link) and nasm for ISA-L's assembly; pefile for the tests that read
# the executables, and zip to pack them.
STRIPVIEW_PACKAGES=(
  cmake make dpkg-dev libspng0 libisal-dev libdeflate-dev libbenchmark-dev nasm googletest
  nlohmann-json3-dev
  g++-mingw-w64-x86-64-posix g++-mingw-w64-i686-posix libz-mingw-w64-dev
  wine wine64 wine32:i386 fonts-wine fonts-ipafont-gothic python3-pefile zip
)
install_missing_packages

windows_build="$STRIPVIEW_ROOT/build-windows"
mkdir -p "$windows_build"
# libspng, ISA-L (for the 64-bit build), libdeflate (for the 32-bit one) and Google Benchmark
# (for bench/windows) are built from Debian's sources of the versions the Linux builds link.
spng_source=$(bash "$STRIPVIEW_ROOT/fuzz/libspng-source.sh" "$windows_build/libspng-source")
isal_source=$(bash "$STRIPVIEW_ROOT/scripts/debian-source.sh" libisal-dev "$windows_build/isal-source")
libdeflate_source=$(bash "$STRIPVIEW_ROOT/scripts/debian-source.sh" libdeflate-dev \
  "$windows_build/libdeflate-source")
benchmark_source=$(bash "$STRIPVIEW_ROOT/scripts/debian-source.sh" libbenchmark-dev \
  "$windows_build/benchmark-source")
for target in x64:x86_64-w64-mingw32 x86:i686-w64-mingw32; do
  dir="$windows_build/${target%%:*}"
  mkdir -p "$dir"
  # The 32-bit build has no ISA-L: zlib and libdeflate inflate its image data (cmake/Isal.cmake).
  inflater=(-DSTRIPVIEW_ISAL_SOURCE="$isal_source")
  [ "${target%%:*}" = x64 ] || inflater=(-DSTRIPVIEW_LIBDEFLATE_SOURCE="$libdeflate_source")
  configure_and_build "$dir" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE="$STRIPVIEW_ROOT/cmake/toolchains/${target#*:}.cmake" \
    -DSTRIPVIEW_SPNG_SOURCE="$spng_source" "${inflater[@]}" \
    -DSTRIPVIEW_BENCHMARKS=ON -DSTRIPVIEW_BENCHMARK_SOURCE="$benchmark_source"
done

# The zip a Windows user downloads: both executables, the licence, the linked libraries' notices
# and a read-me, in a folder named for the version.
version=$(sed -n '/"FileVersion"/{s/.*: "\(.*\)".*/\1/p;q}' "$STRIPVIEW_ROOT/resources/version.json")
name="stripview-$version"
staging="$windows_build/zip-staging"
rm -rf "$staging" "$windows_build/$name-windows.zip"
mkdir -p "$staging/$name/x64" "$staging/$name/x86"
cp "$windows_build/x64/stripview.exe" "$staging/$name/x64/"
cp "$windows_build/x86/stripview.exe" "$staging/$name/x86/"
cp "$STRIPVIEW_ROOT/LICENSE" "$staging/$name/LICENSE.txt"
bash "$STRIPVIEW_ROOT/scripts/windows-notices.sh" "$spng_source" "$isal_source" "$libdeflate_source" \
  >"$staging/$name/THIRD-PARTY-NOTICES.txt"
cp "$STRIPVIEW_ROOT/resources/windows/README.txt" "$staging/$name/README.txt"
(cd "$staging" && zip -q -X -r "$windows_build/$name-windows.zip" "$name")
rm -rf "$staging"
