#!/usr/bin/env bash
# Whether the installed Wine can run a Windows program: scripts/wine-can-run.sh PROGRAM
# Exits 1 with the reason where it cannot. Debian's wine64 alone "runs" a 32-bit program as
# nothing at all, with exit code 0; its 32-bit loader comes with wine32:i386.
set -euo pipefail
program=$1
[ -x /usr/lib/wine/wine ] && exit 0
# The PE header's offset lies at 0x3c; its machine field follows the 4-byte signature.
header=$(od -An -tu4 -j60 -N4 "$program")
if [ "$(od -An -tx2 -j$((header + 4)) -N2 "$program" | tr -d ' ')" = 014c ]; then
  echo "$program is a 32-bit program, which this Wine cannot run: install wine32:i386" >&2
  exit 1
fi
