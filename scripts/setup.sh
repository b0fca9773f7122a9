#!/usr/bin/env bash
# Installs what building, running and testing need on Debian 12, then configures and builds.
# Sourced by run.sh and test.sh; quiet when everything is already there.
set -euo pipefail

STRIPVIEW_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
STRIPVIEW_BUILD="$STRIPVIEW_ROOT/build"

# Debian packages: toolchain, Qt, PNG, JSON for the layouts, the virtual X server and the tools the window tests drive
# it with, the validators of the desktop files and of the Debian package, Wine's Tahoma (the
# form's font), a Japanese font for the edit box's text, fontconfig's tools and URW's faces (a
# window test hides DejaVu Sans, and fontconfig would choose Nimbus Sans for Tahoma), Qt's own
# texts in Japanese, the locales the window tests run under, a
# Japanese input method (fcitx5 with mozc and its Qt 6 frontend, in a D-Bus session of the test's
# own); the accessibility bus and its registry, with the Python bindings that read the window as
# a screen reader does; the other window managers the program is tried under; a Wayland
# compositor with XWayland and Qt's Wayland plugin for the Wayland tests, and the Wayland client
# library the program reads an output's scale with; feh, gnuplot and
# valgrind for the performance comparison in bench/.
STRIPVIEW_PACKAGES=(
  g++ cmake make pkg-config
  qt6-base-dev libpng-dev libspng-dev libisal-dev libdeflate-dev zlib1g-dev libfontconfig-dev
  nlohmann-json3-dev
  libgtest-dev libbenchmark-dev
  xvfb openbox xdotool x11-utils xclip libx11-dev libxcb1-dev libxdamage-dev imagemagick dbus-daemon
  feh gnuplot-nox valgrind
  icoutils desktop-file-utils appstream
  dpkg-dev file lintian
  fonts-wine fonts-dejavu-core fonts-ipafont-gothic fonts-urw-base35 fontconfig qt6-translations-l10n
  locales fcitx5 fcitx5-mozc fcitx5-frontend-qt6 dbus procps
  at-spi2-core python3-pyatspi
  weston xwayland qt6-wayland libwayland-dev
  icewm fluxbox xfwm4 metacity mutter
)

install_missing_packages() {
  local missing=()
  for p in "${STRIPVIEW_PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  local sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  echo "Installing: ${missing[*]}"
  # Waits for another apt that holds the lock instead of failing at once.
  local apt=(apt-get -o DPkg::Lock::Timeout=600)
  # A package of another architecture (wine32:i386) is served once dpkg knows the architecture.
  local p arch
  for p in "${missing[@]}"; do
    arch=${p#*:}
    [ "$arch" = "$p" ] || dpkg --print-foreign-architectures | grep -qx "$arch" ||
      $sudo dpkg --add-architecture "$arch"
  done
  $sudo "${apt[@]}" update -qq
  DEBIAN_FRONTEND=noninteractive $sudo "${apt[@]}" install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
}

# Configures and builds into the folder $1 with the CMake options that follow. The progress goes
# to $1/build.log; the compiler's errors and warnings reach the terminal, and a failed build stops
# the calling script, so nothing runs a binary left over from an earlier build.
configure_and_build() {
  local dir=$1
  shift
  cmake -S "$STRIPVIEW_ROOT" -B "$dir" "$@" >/dev/null
  if ! cmake --build "$dir" --parallel "$(nproc)" >"$dir/build.log"; then
    echo "The build in $dir failed; the errors are above." >&2
    return 1
  fi
}

# The locales the window tests start the program under, generated where missing.
STRIPVIEW_LOCALES=(en_US.UTF-8 ja_JP.UTF-8 ja_JP.eucJP)

generate_locales() {
  local sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  for name in "${STRIPVIEW_LOCALES[@]}"; do
    LC_ALL="$name" locale charmap 2>/dev/null | grep -qv ANSI_X3.4-1968 && continue
    local charset=${name#*.}
    [ "$charset" = eucJP ] && charset=EUC-JP
    $sudo localedef -i "${name%%.*}" -f "$charset" "$name"
  done
}

build_project() {
  configure_and_build "$STRIPVIEW_BUILD" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSTRIPVIEW_BENCHMARKS=ON
}

# Starts a D-Bus session bus where there is none and exports its address; stop_session_bus ends
# it. A desktop session has one, and Qt's accessibility bridge connects to it. Without one,
# libdbus starts a bus of its own for the X display at a Qt program's start ("autolaunch"): one
# for each program that starts while none is up yet, and they outlive the display.
start_session_bus() {
  [ -n "${DBUS_SESSION_BUS_ADDRESS:-}" ] && return 0
  local info
  info=$(dbus-daemon --session --fork --print-address=1 --print-pid=1)
  export DBUS_SESSION_BUS_ADDRESS=$(sed -n 1p <<<"$info")
  STRIPVIEW_BUS_PID=$(sed -n 2p <<<"$info")
}

stop_session_bus() {
  # Not waited for: the bus forked itself away from this shell.
  [ -n "${STRIPVIEW_BUS_PID:-}" ] && kill "$STRIPVIEW_BUS_PID" 2>/dev/null || true
  STRIPVIEW_BUS_PID=""
}

# A desktop session gives its programs a runtime folder of their own, and Qt warns without one.
# Where there is none, makes one (mode 0700) and exports it; remove_runtime_folder removes it.
make_runtime_folder() {
  [ -n "${XDG_RUNTIME_DIR:-}" ] && return 0
  STRIPVIEW_RUNTIME_DIR=$(mktemp -d)
  chmod 700 "$STRIPVIEW_RUNTIME_DIR"
  export XDG_RUNTIME_DIR=$STRIPVIEW_RUNTIME_DIR
}

remove_runtime_folder() {
  [ -n "${STRIPVIEW_RUNTIME_DIR:-}" ] || return 0
  rm -rf "$STRIPVIEW_RUNTIME_DIR"
  unset XDG_RUNTIME_DIR
  STRIPVIEW_RUNTIME_DIR=""
}

# The window managers and tools the tests start write into the home folder (openbox's log,
# fluxbox's and xfwm4's settings, the wallpaper record fluxbox has feh write): the tests get a home
# of their own, gone with them, and the user's stays as it was. Made after the build, whose tools
# may live in the user's home.
make_test_home() {
  STRIPVIEW_TEST_HOME=$(mktemp -d)
  export HOME=$STRIPVIEW_TEST_HOME
  unset XDG_CONFIG_HOME XDG_CACHE_HOME XDG_DATA_HOME XDG_STATE_HOME
}

remove_test_home() {
  [ -n "${STRIPVIEW_TEST_HOME:-}" ] || return 0
  rm -rf "$STRIPVIEW_TEST_HOME"
  STRIPVIEW_TEST_HOME=""
}

# Starts Xvfb and openbox on a free display, and a session bus where there is none, and exports
# DISPLAY; stop_virtual_display ends them.
start_virtual_display() {
  local fdfile
  start_session_bus
  fdfile=$(mktemp)
  Xvfb -displayfd 3 -screen 0 1600x1200x24 -nolisten tcp 3>"$fdfile" 2>/dev/null &
  STRIPVIEW_XVFB_PID=$!
  for _ in $(seq 200); do grep -q '^[0-9]\+$' "$fdfile" && break; sleep 0.05; done
  export DISPLAY=":$(head -n1 "$fdfile")"
  rm -f "$fdfile"
  # The server may name its display a moment before it takes connections.
  for _ in $(seq 200); do xprop -root >/dev/null 2>&1 && break; sleep 0.05; done
  # The window manager is ready once it has claimed the screen; a start that fails is retried.
  for _ in 1 2 3; do
    openbox --sm-disable >"$STRIPVIEW_BUILD/openbox.log" 2>&1 &
    STRIPVIEW_WM_PID=$!
    for _ in $(seq 100); do
      xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && return 0
      kill -0 "$STRIPVIEW_WM_PID" 2>/dev/null || break
      sleep 0.05
    done
    kill "$STRIPVIEW_WM_PID" 2>/dev/null || true
  done
  echo "The window manager did not start on $DISPLAY:" >&2
  cat "$STRIPVIEW_BUILD/openbox.log" >&2
  stop_virtual_display
  return 1
}

# Saves a screenshot of the X window $1 into the file $2 once the window is painted (two
# screenshots in a row agree), then closes it as the window manager's Alt+F4 does.
screenshot_and_close() {
  local window=$1 shot=$2 previous="" current
  for _ in $(seq 50); do
    sleep 0.2
    import -window "$window" "$shot"
    current=$(md5sum <"$shot")
    [ "$current" = "$previous" ] && break
    previous=$current
  done
  xdotool windowactivate --sync "$window" key alt+F4
}

stop_virtual_display() {
  kill "${STRIPVIEW_WM_PID:-}" "${STRIPVIEW_XVFB_PID:-}" 2>/dev/null || true
  wait "${STRIPVIEW_WM_PID:-}" "${STRIPVIEW_XVFB_PID:-}" 2>/dev/null || true
  stop_session_bus
}
