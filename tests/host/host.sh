#!/usr/bin/env bash
# The desktop host end to end: the window opens titled "Corvalis Player" at 1280x760 in the middle of the
# screen, and a close request from the window manager ends the process.
. "$(dirname "$0")/../pencere.sh"
set -euo pipefail
player=$1 closer=$2
home=$(mktemp -d)
trap 'kill $pid 2>/dev/null || true; rm -rf "$home"' EXIT
export XDG_CONFIG_HOME=$home/config XDG_DATA_HOME=$home/data XDG_CACHE_HOME=$home/cache
QT_QPA_PLATFORM=xcb "$player" &
pid=$!
wid=$(pencere_bekle "$pid" 20)
[[ -n $wid ]] || { echo "no window"; exit 1; }
geometry=$(xdotool getwindowgeometry "$wid")
echo "$geometry"
read -r sw sh < <(xdotool getdisplaygeometry)
grep -q "Geometry: 1280x760" <<<"$geometry" || { echo "wrong size"; exit 1; }
grep -q "Position: $(( (sw - 1280) / 2 )),$(( (sh - 760) / 2 ))" <<<"$geometry" || { echo "not centred"; exit 1; }
"$closer" "Corvalis Player"
for _ in $(seq 100); do kill -0 $pid 2>/dev/null || break; sleep 0.1; done
if kill -0 $pid 2>/dev/null; then echo "process still running after close"; exit 1; fi
wait $pid
echo "closed, exit status $?"
