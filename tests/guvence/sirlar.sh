#!/usr/bin/env bash
# The provider password and the settings password never show: not in the player's output at every log level
# (the engine's own log included), not in the process arguments of the player or of any child, the
# preferences folder, the picture cache or the temporary files. The engine's error texts (shown on screen) are
# read where they are made, in its log lines. The real player signs in
# through its form against the demo provider, plays live TV, a failing channel and radio, sets a settings
# password, asks for settings with it and leaves through "Çıkış".
set -euo pipefail
player=$1 provider=$2
. "$(dirname "$0")/ortak.sh"

kullanici=gz$RANDOM$RANDOM
parola=Pq7$RANDOM-x$RANDOM-Zt
ayar_sifresi=$(printf '%04d%04d' $((RANDOM % 10000)) $((RANDOM % 10000)))

# A private session bus with an unlocked keyring, where the sign-in form keeps the password. The keyring's own
# (encrypted) file is the one place allowed to hold it.
eval "$(dbus-launch --sh-syntax)"
pids+=("$DBUS_SESSION_BUS_PID")
printf 'guvence-anahtarlik' | gnome-keyring-daemon --unlock --components=secrets >"$home/keyring.env" 2>/dev/null || true
while IFS= read -r line; do [[ $line == *=* ]] && export "${line?}"; done <"$home/keyring.env"
kpid=$(sed -n 's/^GNOME_KEYRING_PID=//p' "$home/keyring.env")
[[ -n $kpid ]] && pids+=("$kpid")

saglayici_baslat --username "$kullanici" --password "$parola"
export QT_LOGGING_RULES='*.debug=true' CORVALIS_MPV_LOG=1
unset TAVRIK_HESAP
oynatici_baslat

# The arguments of the player and of every process it started, read while it runs.
argumanlar() {
  local p c
  for p in "$@"; do
    tr '\0' ' ' <"/proc/$p/cmdline" 2>/dev/null && echo
    for c in $(cat /proc/$p/task/*/children 2>/dev/null); do argumanlar "$c"; done
  done
}

# Sign in through the form: address, user name, password, Enter.
sleep 3
tus ctrl+a
yaz "$url"
tus Tab
yaz "$kullanici"
tus Tab
yaz "$parola"
tus Return
log_bekle '^[0-9]+ [0-9]+ /player_api.php\?get_live_streams' 300 || hata "the sign-in did not load the catalogue"
log_bekle '/img/poster/' 300 || hata "the home screen did not open"
sleep 2
pencere_resmi ana
argumanlar "$pid" >>"$home/args.txt"

# Live TV: the first channel plays, then a channel whose stream answers 404 (error text on screen).
tus Return
log_bekle '^[0-9]+ [0-9]+ /live/' 200 || hata "live TV did not play"
sleep 3
ariza '{"kind":"status","path":"/live/","status":404,"times":3}'
tus Down Return
sleep 6
pencere_resmi canli_hata
argumanlar "$pid" >>"$home/args.txt"
ariza_temizle
tus Escape
sleep 1

# Radio (the fourth item of the home menu).
tus Down Down Down Return
sleep 2
tus Return
sleep 4
argumanlar "$pid" >>"$home/args.txt"
tus Escape
sleep 1

# Settings: parental tab, set a password (typed twice), then open settings with it.
tus Up Up Up
tus Down Down Down Down Return
sleep 2
tus Down Down Down Return Return
sleep 1
yaz "$ayar_sifresi"
tus Tab
yaz "$ayar_sifresi"
tus Return
tercih_bekle ayar '.sifre != ""' 50 || hata "the settings password was not stored"
sleep 1
tus Escape
sleep 1
tus Return
sleep 1
yaz "$ayar_sifresi"
pencere_resmi sifre_sorusu
tus Return
sleep 2
tus Escape
sleep 1
argumanlar "$pid" >>"$home/args.txt"

# "Çıkış": the last item of the home menu, then "Evet".
tus Escape
sleep 1
tus Return
oynatici_bekle 100
[[ $status == 0 ]] || hata "the player did not end through Çıkış (status $status)"

# Every form the secrets take in addresses and texts.
kodla() { jq -rn --arg s "$1" '$s|@uri'; }
desenler=("$parola" "$(kodla "$parola")" "$(printf %s "$parola" | base64)" "$ayar_sifresi")
bulgu=0
ara() { # ara WHAT PATH...
  local ne=$1 d
  shift
  for d in "${desenler[@]}"; do
    if grep -rlaF -- "$d" "$@" 2>/dev/null | grep -q .; then
      echo "LEAK: a secret in $ne: $(grep -rlaF -- "$d" "$@" 2>/dev/null | head -3 | tr '\n' ' ')"
      bulgu=$((bulgu + 1))
    fi
  done
}
[[ -s $home/player.err ]] || hata "no log output to check"
grep -q 'engine' "$home/player.err" || hata "the engine's log did not reach the output"
ara "the player's log (every level, engine included)" "$home/player.err" "$home/player.out"
ara "process arguments" "$home/args.txt"
ara "the preferences folder" "$tercihler"
ara "the picture cache and other cached files" "$home/cache"
ara "the application data (keyring files aside)" --exclude-dir=keyrings "$home/data"
ara "temporary files" "$home/tmp"
[[ -d $tercihler ]] || hata "no preferences folder was written"
echo "secrets: checked log lines $(wc -l <"$home/player.err"), argument lines $(wc -l <"$home/args.txt"), files $(find "$home/config" "$home/cache" "$home/data" "$home/tmp" -type f | wc -l)"
[[ $bulgu == 0 ]] || exit 1
echo "GUVENCE secrets_leaks=0"
