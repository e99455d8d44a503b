#!/usr/bin/env bash
# Takes the AppStream screenshots from the real program: the demo provider serves the account, the program
# runs in its 1280x760 window on the given X display, keys are pressed as a user would, and the window is
# saved here as PNG. The results are committed.
# Usage: data/screenshots/cek.sh BUILD_DIR DISPLAY   (e.g. build :17)
set -euo pipefail
build=$(cd "${1:?build folder}" && pwd) display=${2:?X display}
out=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
pids=()
trap 'for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done; rm -rf "$work"' EXIT
"$build/bin/corvalis-demo-provider" --port 0 --account-file "$work/account.json" --no-messages \
  --cache "$build/demo-media-cache" >"$work/provider.out" 2>&1 &
pids+=($!)
for _ in $(seq 200); do grep -q '^READY' "$work/provider.out" 2>/dev/null && break; sleep 0.05; done
export TAVRIK_HESAP=$work/account.json DISPLAY=$display QT_QPA_PLATFORM=xcb LIBGL_ALWAYS_SOFTWARE=1
export XDG_CONFIG_HOME=$work/config XDG_DATA_HOME=$work/data XDG_CACHE_HOME=$work/cache
export DBUS_SESSION_BUS_ADDRESS=unix:path=/nonexistent/corvalis-no-bus

# shot NAME SECONDS KEYS...: starts the program, waits for the home screen, presses the keys (wait:N pauses N s
# between them), waits, saves.
shot() {
  local name=$1 wait=$2
  shift 2
  "$build/bin/corvalis-player" >"$work/$name.log" 2>&1 &
  local pid=$!
  pids+=("$pid")
  local wid
  wid=$(timeout 30 xdotool search --sync --onlyvisible --pid "$pid" --name '^Corvalis Player$' | head -n1)
  sleep 10
  for k in "$@"; do
    if [[ $k == wait:* ]]; then
      sleep "${k#wait:}"
      continue
    fi
    xdotool key --window "$wid" --clearmodifiers "$k"
    sleep 0.6
  done
  sleep "$wait"
  import -window "$wid" "$out/$name.png"
  kill "$pid"
  wait "$pid" || true
  echo "$out/$name.png: $(identify -format '%wx%h' "$out/$name.png")"
}

shot canli 1 Return wait:8 Down Up
shot ana 3
shot filmler 4 Down Return
shot radyo 12 Down Down Down Return Return
shot rehber 8 Down Down Down Down Down Return
