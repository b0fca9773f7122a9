#!/usr/bin/env bash
# Installs the build into a scratch prefix and checks what a Linux desktop reads from it.
# Usage: check-install.sh BUILD_DIR VERSION
set -euo pipefail
build=$1
version=$2
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null

test -x "$prefix/bin/stripview" || { echo "no bin/stripview"; exit 1; }
desktop-file-validate "$prefix/share/applications/org.stripview.stripview.desktop"
appstreamcli validate --no-net --pedantic "$prefix/share/metainfo/org.stripview.stripview.metainfo.xml"
grep -qF "<release version=\"$version\"" "$prefix/share/metainfo/org.stripview.stripview.metainfo.xml" \
  || { echo "metadata lacks release $version"; exit 1; }
for size in 16 24 32 48 256; do
  icon="$prefix/share/icons/hicolor/${size}x${size}/apps/stripview.png"
  # The icon theme expects each size's file to be that size.
  [ "$(identify -format '%wx%h' "$icon")" = "${size}x${size}" ] || { echo "bad $icon"; exit 1; }
done
echo "install: all checks passed"
