#!/usr/bin/env bash
# Writes the notices that the licences of the libraries linked into the Windows executables ask
# a binary copy to carry, from the sources they were built from and Debian's copyright files:
#   scripts/windows-notices.sh SPNG_SOURCE ISAL_SOURCE LIBDEFLATE_SOURCE >THIRD-PARTY-NOTICES.txt
# where SPNG_SOURCE is the folder of spng.c, in libspng's source.
set -euo pipefail
spng_source=$(dirname "$1")
isal_source=$2
libdeflate_source=$3

debian_copyright() {
  local file="/usr/share/doc/$1/copyright"
  [ -f "$file" ] || { echo "windows-notices.sh: $file is missing" >&2; exit 1; }
  echo "$file"
}
version_of() { dpkg-query -W -f='${Version}' "$1" | sed 's/^[0-9]*://; s/-[^-]*$//; s/+.*//'; }
# "name version|executables|licence file", one library a line.
libraries=(
  "libspng ${spng_source##*-}|both|$spng_source/LICENSE"
  "ISA-L ${isal_source##*-}|x64\\stripview.exe|$isal_source/LICENSE"
  "libdeflate ${libdeflate_source##*-}|x86\\stripview.exe|$libdeflate_source/COPYING"
  "zlib $(version_of libz-mingw-w64-dev)|both|$(debian_copyright libz-mingw-w64-dev)"
  "JSON for Modern C++ $(version_of nlohmann-json3-dev)|both|$(debian_copyright nlohmann-json3-dev)"
  "the mingw-w64 runtime and winpthreads $(version_of mingw-w64-common)|both|$(debian_copyright mingw-w64-common)"
)

cat <<'TEXT'
Third-party notices
===================

Both executables hold code of the libraries below, linked in, and their licences ask that
their notices go with it; the Debian copyright files given for zlib, JSON for Modern C++ and
the mingw-w64 runtime list every part of those packages with its licence. GCC's runtime
libraries (libstdc++, libgcc) are linked in too, under the GCC Runtime Library Exception, which
asks for no notice.

TEXT
for library in "${libraries[@]}"; do
  IFS='|' read -r name executables licence <<<"$library"
  [ "$executables" = both ] && executables="both executables"
  printf -- '- %s, in %s\n' "$name" "$executables"
done
for library in "${libraries[@]}"; do
  IFS='|' read -r name _ licence <<<"$library"
  printf '\n\n%s\n%s\n\n' "$name" "$(printf '%*s' ${#name} '' | tr ' ' '-')"
  cat "$licence"
done
