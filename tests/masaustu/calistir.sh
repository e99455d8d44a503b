#!/usr/bin/env bash
# Starts an installed corvalis-player (argument 1) from / with a home of its own and checks it as a desktop
# sees it: the window opens; on a session bus its media controls answer with the application id (argument 2)
# and nothing playing, and their Quit ends the program through its close handler; without a bus it starts
# all the same and says nothing about the bus. Needs DISPLAY.
. "$(dirname "$0")/../pencere.sh"
set -euo pipefail
player=$1 appid=$2
home=$(mktemp -d)
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  rm -rf "$home"
}
trap cleanup EXIT
export XDG_CONFIG_HOME=$home/config XDG_DATA_HOME=$home/data XDG_CACHE_HOME=$home/cache QT_QPA_PLATFORM=xcb
unset TAVRIK_HESAP LD_LIBRARY_PATH QML_IMPORT_PATH QML2_IMPORT_PATH

wait_window() {
  local wid
  wid=$(pencere_bekle "$1" 30)
  [[ -n $wid ]] || { echo "no window; the program said:"; cat "$2"; exit 1; }
}
wait_end() {
  for _ in $(seq 100); do kill -0 "$1" 2>/dev/null || break; sleep 0.1; done
  if kill -0 "$1" 2>/dev/null; then status=running; return; fi
  status=0
  wait "$1" || status=$?
}
mpris() {
  dbus-send --session --print-reply --reply-timeout=5000 --dest=org.mpris.MediaPlayer2.corvalis_player \
    /org/mpris/MediaPlayer2 "$@"
}

# 1. On a private session bus.
eval "$(dbus-launch --sh-syntax)"
pids+=("$DBUS_SESSION_BUS_PID")
(cd / && exec "$player") 2>"$home/bus.err" &
pid=$!
pids+=("$pid")
wait_window "$pid" "$home/bus.err"
echo "started from / on a session bus: window open"
for _ in $(seq 50); do mpris org.freedesktop.DBus.Peer.Ping >/dev/null 2>&1 && break; sleep 0.1; done
entry=$(mpris org.freedesktop.DBus.Properties.Get string:org.mpris.MediaPlayer2 string:DesktopEntry)
grep -q "\"$appid\"" <<<"$entry" || { echo "DesktopEntry: $entry"; exit 1; }
identity=$(mpris org.freedesktop.DBus.Properties.Get string:org.mpris.MediaPlayer2 string:Identity)
grep -q '"Corvalis Player"' <<<"$identity" || { echo "Identity: $identity"; exit 1; }
status=$(mpris org.freedesktop.DBus.Properties.Get string:org.mpris.MediaPlayer2.Player string:PlaybackStatus)
grep -q '"Stopped"' <<<"$status" || { echo "PlaybackStatus: $status"; exit 1; }
echo "media controls: DesktopEntry $appid, Identity Corvalis Player, Stopped"
mpris org.mpris.MediaPlayer2.Quit >/dev/null
wait_end "$pid"
[[ $status == 0 ]] || { echo "Quit: process status '$status' (want 0)"; cat "$home/bus.err"; exit 1; }
echo "Quit from the media controls ended the program with status 0"
kill "$DBUS_SESSION_BUS_PID" 2>/dev/null || true

# 2. Without a session bus: no service, no complaint.
export DBUS_SESSION_BUS_ADDRESS=unix:path=/nonexistent/corvalis-no-bus
(cd "$home" && exec "$player") 2>"$home/nobus.err" &
pid=$!
pids+=("$pid")
wait_window "$pid" "$home/nobus.err"
sleep 1
kill -TERM "$pid"
wait_end "$pid"
[[ $status == 0 ]] || { echo "without a bus: process status '$status' after SIGTERM (want 0)"; exit 1; }
if grep -iE 'mpris|d-?bus' "$home/nobus.err"; then
  echo "without a bus the program spoke of the bus (above)"
  exit 1
fi
echo "without a session bus: started and ended quietly"
