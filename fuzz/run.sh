#!/usr/bin/env bash
# Fuzzes one target for a while: fuzz/run.sh FormReaderFuzzer|PngDecoderFuzzer [SECONDS]
# Builds with clang, AddressSanitizer and UBSan into build-fuzz/; new inputs that reach new code
# go to a scratch corpus, crashes to build-fuzz/crashes/. Copy a crash into fuzz/corpus/ to keep
# it as a regression input.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
target=$1
seconds=${2:-60}
CC=clang CXX=clang++ cmake -S "$root" -B "$root/build-fuzz" -DSTRIPVIEW_FUZZ=ON >/dev/null
cmake --build "$root/build-fuzz" --target "$target" --parallel "$(nproc)" >/dev/null
case $target in
  FormReaderFuzzer) seeds="$root/fuzz/corpus/layout" ;;
  PngDecoderFuzzer) seeds="$root/fuzz/corpus/png $root/tests/data/pngsuite/png" ;;
esac
work="$root/build-fuzz/corpus-$target"
mkdir -p "$work" "$root/build-fuzz/crashes"
# libFuzzer takes folders as seeds; the main form's own layout joins the scratch corpus.
[ "$target" = FormReaderFuzzer ] && cp "$root/main_window/Unit1.json" "$work/"
# Qt's own global objects outlive each run: only leaks within a run count.
ASAN_OPTIONS=detect_leaks=0 "$root/build-fuzz/fuzz/$target" -max_total_time="$seconds" \
  -max_len=65536 -artifact_prefix="$root/build-fuzz/crashes/" "$work" $seeds
