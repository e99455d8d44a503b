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

# veriyolu_baslat: a private session bus with an unlocked keyring, where the sign-in form keeps the password
# and the player offers its media controls (MPRIS). The keyring's own (encrypted) file holds the password.
veriyolu_baslat() {
  eval "$(dbus-launch --sh-syntax)"
  pids+=("$DBUS_SESSION_BUS_PID")
  printf 'guvence-anahtarlik' | gnome-keyring-daemon --unlock --components=secrets >"$home/keyring.env" 2>/dev/null || true
  local line kpid
  while IFS= read -r line; do [[ $line == *=* ]] && export "${line?}"; done <"$home/keyring.env"
  kpid=$(sed -n 's/^GNOME_KEYRING_PID=//p' "$home/keyring.env")
  [[ -n $kpid ]] && pids+=("$kpid")
  return 0
}

# medya PROPERTY: a property of the player's media controls on the private bus as JSON (Metadata,
# PlaybackStatus, ...), as the desktop's media panel shows it.
medya() {
  local ad
  ad=$(busctl --user --json=short call org.freedesktop.DBus /org/freedesktop/DBus org.freedesktop.DBus ListNames |
    jq -r '.data[0][] | select(startswith("org.mpris.MediaPlayer2."))' | head -n1)
  [[ -n $ad ]] || return 1
  busctl --user --json=short get-property "$ad" /org/mpris/MediaPlayer2 org.mpris.MediaPlayer2.Player "$1"
}
# medya_durumu: the media controls' metadata as one object of plain values ("xesam:title", "xesam:artist",
# "mpris:length" in microseconds, ...) with "durum", the playback status, and "konum", the position in seconds.
medya_durumu() {
  local m d k
  m=$(medya Metadata 2>/dev/null) || return 1
  d=$(medya PlaybackStatus 2>/dev/null | jq -r .data) || return 1
  k=$(medya Position 2>/dev/null | jq -r .data) || return 1
  jq -c --arg d "$d" --argjson k "$k" '.data | with_entries(.value |= .data) + {durum: $d, konum: ($k / 1000000)}' <<<"$m"
}
# medya_bekle TENTHS JQ-FILTER [JQ-ARGS...]: waits until the media controls' state satisfies the filter.
medya_bekle() {
  local f=$2 son=$((SECONDS + ($1 + 9) / 10))
  shift 2
  while :; do
    medya_durumu | jq -e "$@" "$f" >/dev/null 2>&1 && return 0
    ((SECONDS < son)) || return 1
    sleep 0.1
  done
}

# oynatici_baslat: starts the real player (environment as set by the caller); sets `pid` and `wid`.
oynatici_baslat() {
  "$player" >>"$home/player.out" 2>>"$home/player.err" &
  pid=$!
  pids+=("$pid")
  # Searched again and again rather than with --sync: a window that goes away while xdotool looks through the
  # display's windows makes it fail with BadWindow.
  local _
  wid=
  for _ in $(seq 120); do
    wid=$(xdotool search --onlyvisible --pid "$pid" --name '^Corvalis Player$' 2>/dev/null | head -n1) || true
    [[ -n $wid ]] && break
    kill -0 "$pid" 2>/dev/null || hata "the player ended before its window showed"
    sleep 0.5
  done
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
