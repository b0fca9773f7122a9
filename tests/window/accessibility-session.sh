#!/usr/bin/env bash
# Runs a command in an accessibility session of its own, as a desktop with a screen reader
# gives it: a D-Bus session bus of its own, the accessibility bus (at-spi-bus-launcher) and its
# registry (at-spi2-registryd), and a listener that logs window activations and focus changes,
# registered before the command starts. Qt's bridge is turned on for the command.
#
#   accessibility-session.sh run PIDFILE COMMAND...  the command's pid goes to PIDFILE, the
#                                                    events to PIDFILE.events; ends when the
#                                                    command ends, and ends the session
#   accessibility-session.sh tree PIDFILE            the command's accessible tree, as JSON
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# Debian's interpreter, the one python3-pyatspi is installed for, whatever else is on PATH.
python=/usr/bin/python3

# Polls the command given until it succeeds, 10 s at most.
wait_for() {
  for _ in $(seq 200); do "$@" >/dev/null 2>&1 && return 0; sleep 0.05; done
  return 1
}

name_taken() {
  dbus-send --bus="$1" --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
    org.freedesktop.DBus.NameHasOwner "string:$2" 2>/dev/null | grep -q true
}

# Every process the session starts stays in this script's process group, so that a test can end
# them all with it, and is ended as the script ends.
run() {
  local pidfile=$1
  shift
  : >"$pidfile"
  started=()
  trap 'kill "${started[@]}" 2>/dev/null || true; wait "${started[@]}" 2>/dev/null || true' EXIT
  : >"$pidfile.bus"
  dbus-daemon --session --nofork --print-address=1 >"$pidfile.bus" &
  started+=($!)
  wait_for grep -q . "$pidfile.bus" || { echo "the session bus did not start" >&2; exit 1; }
  export DBUS_SESSION_BUS_ADDRESS=$(head -n1 "$pidfile.bus")
  # Without the display: the launcher would publish the bus on the X server's root window,
  # where every later Qt program on the same server would find it.
  env -u DISPLAY /usr/libexec/at-spi-bus-launcher --launch-immediately --a11y=1 &
  started+=($!)
  wait_for name_taken "$DBUS_SESSION_BUS_ADDRESS" org.a11y.Bus ||
    { echo "at-spi-bus-launcher did not start" >&2; exit 1; }
  local address=""
  for _ in $(seq 200); do
    address=$(dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus \
      org.a11y.Bus.GetAddress 2>/dev/null | sed -n 's/^ *string "\(.*\)"$/\1/p')
    [ -n "$address" ] && break
    sleep 0.05
  done
  [ -n "$address" ] || { echo "the accessibility bus has no address" >&2; exit 1; }
  echo "$address" >"$pidfile.a11y"
  export AT_SPI_BUS_ADDRESS=$address
  /usr/libexec/at-spi2-registryd &
  started+=($!)
  wait_for name_taken "$address" org.a11y.atspi.Registry ||
    { echo "at-spi2-registryd did not start" >&2; exit 1; }
  : >"$pidfile.events"
  "$python" "$here/accessible-tree.py" listen "$pidfile.events" &
  started+=($!)
  wait_for grep -qx listening "$pidfile.events" ||
    { echo "the event listener did not register" >&2; exit 1; }
  # The program finds the bus as on a desktop, through the session bus.
  env -u AT_SPI_BUS_ADDRESS QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$@" &
  local program=$!
  echo "$program" >"$pidfile"
  local status=0
  wait "$program" || status=$?
  return "$status"
}

case "${1:-}" in
  run)
    shift
    run "$@"
    ;;
  tree)
    AT_SPI_BUS_ADDRESS=$(cat "$2.a11y") timeout 10 "$python" "$here/accessible-tree.py" tree \
      "$(cat "$2")"
    ;;
  *)
    echo "usage: $0 run PIDFILE COMMAND... | tree PIDFILE" >&2
    exit 2
    ;;
esac
