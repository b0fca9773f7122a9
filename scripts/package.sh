#!/usr/bin/env bash
# Installs what is missing, makes a Release build in build-release/ and packs it as a Debian
# package there: build-release/stripview_<version>_<arch>.deb. Install it with
# `apt install ./build-release/stripview_…deb`.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"

install_missing_packages
release="$STRIPVIEW_ROOT/build-release"
configure_and_build "$release" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF
cd "$release"
rm -f stripview_*.deb
cpack -G DEB >/dev/null
ls "$release"/stripview_*.deb
