#!/usr/bin/env bash
# Builds the Debian package with scripts/package.sh and checks what apt and dpkg read from it.
# Usage: check-package.sh VERSION (the version the build took from the version record)
set -euo pipefail
version=$1
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
fail() { echo "package: $*" >&2; exit 1; }

deb=$(bash "$root/scripts/package.sh" | tail -n 1)
[ "$(basename "$deb")" = "stripview_${version}_$(dpkg --print-architecture).deb" ] || fail "named $deb"

field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = stripview ] || fail "package $(field Package)"
[ "$(field Version)" = "$version" ] || fail "version $(field Version)"
[ "$(field Section)" = graphics ] || fail "section $(field Section)"
[[ "$(field Maintainer)" =~ ^[^\<]+\ \<[^@]+@[^\>]+\>$ ]] || fail "maintainer $(field Maintainer)"
[ -n "$(field Description)" ] || fail "no description"
# The libraries the binary links, as dpkg-shlibdeps found them, and what no library names: the
# form's font, the Japanese font and Qt's translations.
for dependency in libqt6widgets6 libspng0 libisal2 libc6 fonts-wine fonts-ipafont-gothic \
  qt6-translations-l10n; do
  field Depends | tr ',' '\n' | grep -q "^ *$dependency\b" || fail "no dependency on $dependency"
done
# The Wayland plugin, for Wayland desktops without XWayland.
[ "$(field Recommends)" = qt6-wayland ] || fail "recommends '$(field Recommends)'"

files=$(dpkg-deb -c "$deb" | awk '{print $6}')
expected=(
  ./usr/bin/stripview
  ./usr/share/applications/org.stripview.stripview.desktop
  ./usr/share/metainfo/org.stripview.stripview.metainfo.xml
  ./usr/share/doc/stripview/copyright
)
for size in 16 24 32 48 256; do expected+=("./usr/share/icons/hicolor/${size}x${size}/apps/stripview.png"); done
for file in "${expected[@]}"; do grep -qx -- "$file" <<<"$files" || fail "no $file"; done
unexpected=$(grep -v -x -F "$(printf '%s\n' "${expected[@]}")" <<<"$files" | grep -v -E '/$|^\./usr/share/(doc/stripview/changelog|man/man1/stripview\.1)\.gz$' || true)
[ -z "$unexpected" ] || fail "unexpected files: $unexpected"

# Stripped: no symbol table and no debugging sections in the binary.
unpacked=$(mktemp -d)
trap 'rm -rf "$unpacked"' EXIT
dpkg-deb -x "$deb" "$unpacked"
file "$unpacked/usr/bin/stripview" | grep -q ', stripped' || fail "the binary is not stripped"

# The font files the program loads come with a package it depends on.
fonts=$(strings -a "$unpacked/usr/bin/stripview" | grep -E '^/usr/share/.+\.ttf$' || true)
[ -n "$fonts" ] || fail "no font file named in the binary"
for font in $fonts; do
  owner=$(dpkg -S "$font" 2>/dev/null | cut -d: -f1) || fail "no installed package holds $font"
  field Depends | tr ',' '\n' | grep -q "^ *$owner\b" || fail "$font is $owner's, not a dependency's"
done

# lintian's errors fail the package; its warnings are shown.
report=$(lintian --allow-root "$deb" || true)
[ -n "$report" ] && echo "$report"
! grep -q '^E:' <<<"$report" || fail "lintian reports errors"
echo "package: $deb passed"
