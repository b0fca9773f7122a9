#!/usr/bin/env bash
# Fuzzes one target for a while:
#   fuzz/run.sh FormReaderFuzzer|PngDecoderFuzzer [SECONDS]
# Builds with clang, AddressSanitizer and UBSan into build-fuzz/, with Debian's libspng source
# compiled in under the same instrumentation; new inputs that reach new code go to a scratch
# corpus, crashes to build-fuzz/crashes/. Copy a crash into fuzz/corpus/ to keep it as a
# regression input.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
target=$1
seconds=${2:-60}
spng_source=$(bash "$root/fuzz/libspng-source.sh" "$root/build-fuzz/libspng-source")
# Everything is instrumented, the platform under the targets included, so the fuzzer is guided
# by coverage of the code it is meant to reach.
instrument=-fsanitize=fuzzer-no-link,address,undefined
CC=clang CXX=clang++ cmake -S "$root" -B "$root/build-fuzz" -DSTRIPVIEW_FUZZ=ON \
  -DCMAKE_C_FLAGS="$instrument" -DCMAKE_CXX_FLAGS="$instrument" \
  -DSTRIPVIEW_FUZZ_SPNG_SOURCE="$spng_source" >/dev/null
cmake --build "$root/build-fuzz" --target "$target" --parallel "$(nproc)" >/dev/null
case $target in
  FormReaderFuzzer) seeds=("$root/fuzz/corpus/layout") options=() ;;
  PngDecoderFuzzer)
    seeds=("$root/fuzz/corpus/png" "$root/tests/data/pngsuite/png")
    options=(-dict="$root/fuzz/png.dict") ;;
esac
work="$root/build-fuzz/corpus-$target"
mkdir -p "$work" "$root/build-fuzz/crashes"
# libFuzzer takes folders as seeds; the main form's own layout joins the scratch corpus.
[ "$target" = FormReaderFuzzer ] && cp "$root/main_window/Unit1.json" "$work/"
# Qt's own global objects outlive each run: only leaks within a run count. Undefined behaviour
# stops the run like a crash, so that it is kept as a finding.
ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
  "$root/build-fuzz/fuzz/$target" -max_total_time="$seconds" -max_len=65536 "${options[@]}" \
  -artifact_prefix="$root/build-fuzz/crashes/" "$work" "${seeds[@]}"
