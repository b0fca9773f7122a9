#!/usr/bin/env bash
# Fuzzes one target for a while:
#   fuzz/run.sh FormReaderFuzzer|PngDecoderFuzzer [SECONDS]
# Builds with clang, AddressSanitizer and UBSan into build-fuzz/, with Debian's libspng source
# compiled in under the same instrumentation; new inputs that reach new code go to a scratch
# corpus, crashes to build-fuzz/crashes/. Copy a crash into fuzz/corpus/ to keep it as a
# regression input. With STRIPVIEW_INFLATE_WITH_ZLIB=ON the image data is inflated by zlib and
# libdeflate, as in the 32-bit Windows build, libdeflate's source instrumented too, and
# everything goes into build-fuzz/zlib/ instead.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
target=$1
seconds=${2:-60}
inflate_with_zlib=${STRIPVIEW_INFLATE_WITH_ZLIB:-OFF}
build=$root/build-fuzz
spng_source=$(bash "$root/fuzz/libspng-source.sh" "$root/build-fuzz/libspng-source")
libdeflate=()
if [ "$inflate_with_zlib" = ON ]; then
  build=$root/build-fuzz/zlib
  libdeflate=(-DSTRIPVIEW_LIBDEFLATE_SOURCE="$(bash "$root/scripts/debian-source.sh" \
    libdeflate-dev "$root/build-fuzz/libdeflate-source")")
fi
# Everything is instrumented, the platform under the targets included, so the fuzzer is guided
# by coverage of the code it is meant to reach.
instrument=-fsanitize=fuzzer-no-link,address,undefined
CC=clang CXX=clang++ cmake -S "$root" -B "$build" -DSTRIPVIEW_FUZZ=ON \
  -DSTRIPVIEW_INFLATE_WITH_ZLIB="$inflate_with_zlib" "${libdeflate[@]}" \
  -DCMAKE_C_FLAGS="$instrument" -DCMAKE_CXX_FLAGS="$instrument" \
  -DSTRIPVIEW_FUZZ_SPNG_SOURCE="$spng_source" >/dev/null
cmake --build "$build" --target "$target" --parallel "$(nproc)" >/dev/null
case $target in
  FormReaderFuzzer) seeds=("$root/fuzz/corpus/layout") options=() ;;
  PngDecoderFuzzer)
    seeds=("$root/fuzz/corpus/png" "$root/tests/data/pngsuite/png")
    options=(-dict="$root/fuzz/png.dict") ;;
esac
work="$build/corpus-$target"
mkdir -p "$work" "$build/crashes"
# libFuzzer takes folders as seeds; the main form's own layout joins the scratch corpus.
[ "$target" = FormReaderFuzzer ] && cp "$root/main_window/Unit1.json" "$work/"
# Qt's own global objects outlive each run: only leaks within a run count. Undefined behaviour
# stops the run like a crash, so that it is kept as a finding.
ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
  "$build/fuzz/$target" -max_total_time="$seconds" -max_len=65536 "${options[@]}" \
  -artifact_prefix="$build/crashes/" "$work" "${seeds[@]}"
