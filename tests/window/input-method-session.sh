#!/usr/bin/env bash
# Runs a command in a Japanese input method session of its own: a private D-Bus session with
# fcitx5 and mozc (keyboard-us and mozc, Control+space switches between them) in a fresh HOME,
# and the command on Qt's fcitx frontend. mozc_server refuses to run as root, so root runs the
# session as nobody.
#
#   input-method-session.sh run PIDFILE COMMAND...  the command's pid goes to PIDFILE; ends
#                                                   when the command ends
#   input-method-session.sh remote PIDFILE [ARG...] fcitx5-remote in that session
set -euo pipefail

as_session_user() {
  if [ "$(id -u)" -eq 0 ]; then
    setpriv --reuid=nobody --regid=nogroup --clear-groups "$@"
  else
    "$@"
  fi
}

write_profile() {
  mkdir -p "$1/.config/fcitx5"
  cat >"$1/.config/fcitx5/profile" <<'PROFILE'
[Groups/0]
Name=Default
Default Layout=us
DefaultIM=mozc

[Groups/0/Items/0]
Name=keyboard-us
Layout=

[Groups/0/Items/1]
Name=mozc
Layout=

[GroupOrder]
0=Default
PROFILE
  cat >"$1/.config/fcitx5/config" <<'CONFIG'
[Hotkey/TriggerKeys]
0=Control+space
CONFIG
}

bus_name_taken() {
  dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
    org.freedesktop.DBus.NameHasOwner string:org.fcitx.Fcitx5 2>/dev/null | grep -q true
}

# Inside the D-Bus session, as the session's user.
inside() {
  local pidfile=$1
  shift
  echo "$DBUS_SESSION_BUS_ADDRESS" >"$pidfile.bus"
  # Only the D-Bus frontend and the keyboard: the candidate popup of the classic user
  # interface would lie over the window.
  fcitx5 --disable=classicui,xim,ibusfrontend,fcitx4frontend,kimpanel,notificationitem,wayland,waylandim,clipboard \
    >"$HOME/fcitx5.log" 2>&1 &
  local fcitx=$!
  # Asking for the name before fcitx5 holds it would make D-Bus start a second one.
  for _ in $(seq 200); do bus_name_taken && break; sleep 0.05; done
  bus_name_taken || { echo "fcitx5 did not start:" >&2; cat "$HOME/fcitx5.log" >&2; exit 1; }
  QT_IM_MODULE=fcitx XMODIFIERS=@im=fcitx "$@" &
  local program=$!
  echo "$program" >"$pidfile"
  local status=0
  wait "$program" || status=$?
  # mozc_server is fcitx5's child and outlives it.
  local engines
  engines=$(pgrep -P "$fcitx" || true)
  kill "$fcitx" $engines 2>/dev/null || true
  wait "$fcitx" 2>/dev/null || true
  return "$status"
}

case "${1:-}" in
  run)
    pidfile=$2
    shift 2
    home=$(mktemp -d)
    trap 'rm -rf "$home"' EXIT
    write_profile "$home"
    : >"$pidfile"
    : >"$pidfile.bus"
    if [ "$(id -u)" -eq 0 ]; then chown -R nobody:nogroup "$home" "$pidfile" "$pidfile.bus"; fi
    as_session_user env HOME="$home" dbus-run-session -- "$0" inside "$pidfile" "$@"
    ;;
  inside)
    shift
    inside "$@"
    ;;
  remote)
    pidfile=$2
    shift 2
    as_session_user env DBUS_SESSION_BUS_ADDRESS="$(cat "$pidfile.bus")" fcitx5-remote "$@"
    ;;
  *)
    echo "usage: $0 run PIDFILE COMMAND... | remote PIDFILE [ARG...]" >&2
    exit 2
    ;;
esac
