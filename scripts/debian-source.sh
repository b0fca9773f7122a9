#!/usr/bin/env bash
# Unpacks Debian's source of the version of an installed package into the directory given:
#   scripts/debian-source.sh PACKAGE DIR
# Prints the unpacked source's directory. Adds a deb-src entry for the configured Debian mirror
# when apt has none, since `apt-get source` needs one.
set -euo pipefail
package=$1
dest=$2
source_name=$(dpkg-query -W -f='${source:Package}' "$package")
version=$(dpkg-query -W -f='${source:Version}' "$package")
upstream=${version#*:}
unpacked="$dest/$source_name-${upstream%-*}"
if [ ! -f "$unpacked/debian/changelog" ]; then
  apt_get=(apt-get -o DPkg::Lock::Timeout=600)
  # The download goes into the build's folder, which apt's own user may not write to: as root,
  # apt downloads as root, and says so in a warning, unless told to.
  [ "$(id -u)" -ne 0 ] || apt_get+=(-o APT::Sandbox::User=root)
  if ! grep -rqsE '^(Types:.*deb-src|deb-src )' /etc/apt/sources.list /etc/apt/sources.list.d/; then
    sed 's/^Types: deb$/Types: deb-src/' /etc/apt/sources.list.d/debian.sources \
      >/etc/apt/sources.list.d/stripview-deb-src.sources
  fi
  if ! "${apt_get[@]}" source --only-source --print-uris "$source_name=$version" >/dev/null 2>&1; then
    "${apt_get[@]}" update -qq
  fi
  mkdir -p "$dest"
  (cd "$dest" && "${apt_get[@]}" source -qq --only-source "$source_name=$version" >/dev/null)
fi
echo "$unpacked"
