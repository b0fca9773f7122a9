#!/usr/bin/env bash
# Unpacks Debian's source of the libspng the program links into the directory given, so that the
# fuzz build can compile it with coverage and sanitizers: fuzz/libspng-source.sh DIR
# Prints the directory holding spng.c.
set -euo pipefail
unpacked=$(bash "$(dirname "${BASH_SOURCE[0]}")/../scripts/debian-source.sh" libspng0 "$1")
echo "$unpacked/spng"
