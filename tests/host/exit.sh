#!/usr/bin/env bash
# Leaving the real executable: "Çıkış" → "Evet" from the home screen ends the process with status 0, and so do
# SIGTERM and SIGINT (through the application, so pending preference writes land).
. "$(dirname "$0")/../pencere.sh"
set -euo pipefail
player=$1 provider=$2
home=$(mktemp -d)
pids=()
trap 'for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done; rm -rf "$home"' EXIT
export XDG_CONFIG_HOME=$home/config XDG_DATA_HOME=$home/data XDG_CACHE_HOME=$home/cache
export DBUS_SESSION_BUS_ADDRESS=unix:path=/nonexistent/corvalis-test-bus QT_QPA_PLATFORM=xcb

# Waits up to $2 tenths of a second for process $1 to end; sets status to its exit status, or "running".
wait_end() {
  local pid=$1 tenths=$2
  for _ in $(seq "$tenths"); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
  if kill -0 "$pid" 2>/dev/null; then status=running; return; fi
  status=0
  wait "$pid" || status=$?
}

start_player() {
  "$player" &
  pid=$!
  pids+=("$pid")
  wid=$(pencere_bekle "$pid" 30)
  [[ -n $wid ]] || { echo "no window"; exit 1; }
}

# 1. Escape on the home screen asks, Return answers "Evet": the process ends within 3 s, status 0.
"$provider" --port 0 --account-file "$home/account.json" --log "$home/requests.log" >"$home/provider.out" &
pids+=("$!")
for _ in $(seq 200); do grep -q '^READY' "$home/provider.out" 2>/dev/null && break; sleep 0.05; done
grep -q '^READY' "$home/provider.out" || { echo "demo provider did not start"; exit 1; }
export TAVRIK_HESAP=$home/account.json
start_player
# The home screen is up once its rows ask for posters.
for _ in $(seq 300); do grep -q '/img/poster/' "$home/requests.log" 2>/dev/null && break; sleep 0.1; done
grep -q '/img/poster/' "$home/requests.log" || { echo "the home screen did not open"; exit 1; }
sleep 1 # the splash screen's fade-out ends; the home screen has the keyboard
xdotool windowfocus --sync "$wid" 2>/dev/null || true
xdotool key --clearmodifiers Escape
sleep 0.5
xdotool key --clearmodifiers Return
wait_end "$pid" 30
[[ $status == 0 ]] || { echo "exit question: process status '$status' 3 s after Evet (want 0)"; exit 1; }
echo "exit question: process ended with status 0"
unset TAVRIK_HESAP

# 2. SIGTERM and SIGINT end the process normally.
for sig in TERM INT; do
  start_player
  kill -"$sig" "$pid"
  wait_end "$pid" 30
  [[ $status == 0 ]] || { echo "SIG$sig: process status '$status' (want 0)"; exit 1; }
  echo "SIG$sig: process ended with status 0"
done
