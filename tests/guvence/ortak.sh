# Shared by the reliability scripts: a private home for the player, the demo provider, the real player under
# the current X display, keys and clicks through xdotool, and the provider's request log. Source it after
# setting `player` and `provider` (the two executables).

home=$(mktemp -d)
pids=()
guvence_bitir() {
  local p
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  for p in "${pids[@]}"; do wait "$p" 2>/dev/null || true; done
  [[ -n ${GUVENCE_SAKLA:-} ]] && { echo "kept $home"; return; }
  rm -rf "$home"
}
trap guvence_bitir EXIT
mkdir -p "$home/config" "$home/data" "$home/cache" "$home/tmp"
export HOME=$home XDG_CONFIG_HOME=$home/config XDG_DATA_HOME=$home/data XDG_CACHE_HOME=$home/cache
export TMPDIR=$home/tmp QT_QPA_PLATFORM=xcb CORVALIS_MPV_AO=null
# The demo provider's generated media are shared between runs.
medya=${GUVENCE_MEDYA:-/tmp/corvalis-guvence-media-$(id -u)}
mkdir -p "$medya"
tercihler=$home/config/corvalis/corvalis-player/preferences
log=$home/requests.log

hata() {
  echo "FAIL: $*"
  [[ -f $home/player.err ]] && tail -n 30 "$home/player.err"
  exit 1
}

# saglayici_baslat [FLAGS...]: starts the demo provider; sets `url` and the account file $home/account.json.
saglayici_baslat() {
  "$provider" --port 0 --account-file "$home/account.json" --log "$log" --cache "$medya" --no-messages "$@" \
    >"$home/provider.out" 2>"$home/provider.err" &
  pids+=("$!")
  saglayici_pid=$!
  local _
  for _ in $(seq 600); do grep -q '^READY' "$home/provider.out" 2>/dev/null && break; sleep 0.05; done
  grep -q '^READY' "$home/provider.out" || hata "demo provider did not start"
  url=$(sed -n 's/^READY .*url=\([^ ]*\).*/\1/p' "$home/provider.out")
}

# oynatici_baslat: starts the real player (environment as set by the caller); sets `pid` and `wid`.
oynatici_baslat() {
  "$player" >>"$home/player.out" 2>>"$home/player.err" &
  pid=$!
  pids+=("$pid")
  wid=$(timeout 60 xdotool search --sync --onlyvisible --pid "$pid" --name '^Corvalis Player$' | head -n1)
  [[ -n $wid ]] || hata "no player window"
}

# Keys as a user types them, to the player's window.
tus() {
  xdotool windowfocus --sync "$wid" 2>/dev/null || true
  local k
  for k in "$@"; do
    xdotool key --clearmodifiers "$k"
    sleep "${GUVENCE_TUS_ARASI:-0.25}"
  done
}
yaz() {
  xdotool windowfocus --sync "$wid" 2>/dev/null || true
  xdotool type --delay 30 -- "$1"
}
# tikla X Y: a left click at window coordinates.
tikla() {
  xdotool mousemove --window "$wid" "$1" "$2" click 1
  sleep 0.3
}

# The request log as lines "seq time_ms path?query", optionally after sequence number $1.
istekler() {
  jq -r --argjson s "${1:-0}" 'select(.seq > $s) | "\(.seq) \(.time_ms) \(.path)?\(.query.action // "")"' "$log" 2>/dev/null
}
son_sira() { jq -s 'map(.seq) | max // 0' "$log" 2>/dev/null || echo 0; }
# log_bekle REGEX TENTHS [SINCE]: waits until a request path (with its action after "?") matches.
log_bekle() {
  local _
  for _ in $(seq "$2"); do
    istekler "${3:-0}" | grep -Eq "$1" && return 0
    sleep 0.1
  done
  return 1
}
ariza() { curl -fsS -X POST -H 'Content-Type: application/json' -d "$1" "$url/__fault" >/dev/null; }
ariza_temizle() { curl -fsS -X DELETE "$url/__fault" >/dev/null; }

# tercih KEY: the stored record of one preference key.
tercih() { cat "$tercihler/$1.pref" 2>/dev/null; }
# tercih_bekle KEY JQ-FILTER TENTHS: waits until the record satisfies the filter.
tercih_bekle() {
  local _
  for _ in $(seq "$3"); do
    tercih "$1" | jq -e "$2" >/dev/null 2>&1 && return 0
    sleep 0.1
  done
  return 1
}

# pencere_resmi NAME: a grab of the player's window, kept with the run's files.
pencere_resmi() {
  import -window "$wid" "$home/$1.png" 2>/dev/null || xwd -id "$wid" -out "$home/$1.xwd" 2>/dev/null || true
}

# Ends the player through its window (close request), waits up to $1 tenths; sets `status`.
oynatici_bekle() {
  local _
  for _ in $(seq "$1"); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
  if kill -0 "$pid" 2>/dev/null; then status=running; return; fi
  status=0
  wait "$pid" || status=$?
}
