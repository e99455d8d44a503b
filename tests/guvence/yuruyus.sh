#!/usr/bin/env bash
# End to end: the real player against the demo provider, driven by keys as a user would. Sign in through the
# form, home, live TV (zap by arrows and by number, fullscreen and a zap there, guide panel, a favourite, a
# reorder), radio, settings (hide a category, set a password, change the language), leave through "Çıkış".
# Checks the demo provider's request log and the stored preferences; keeps window grabs with GUVENCE_SAKLA=1.
# yuruyus.sh PLAYER PROVIDER [PROVIDER-FLAGS...] (e.g. --channels 50000 --titles 250000)
set -euo pipefail
player=$1 provider=$2
shift 2
. "$(dirname "$0")/ortak.sh"
adim() { echo "walk: $*"; }

saglayici_baslat "$@"
export TAVRIK_PANEL=$url DBUS_SESSION_BUS_ADDRESS=unix:path=/nonexistent/corvalis-test-bus
unset TAVRIK_HESAP
oynatici_baslat
# The largest catalogue takes a while to load; the form shows once the splash has asked for an account.
sleep 3

# yayin_son SINCE: the stream id of the latest stream request after SINCE.
yayin_son() { istekler "$1" | sed -n 's#^[0-9]* [0-9]* /live/[^/]*/[^/]*/\([0-9]*\)\..*#\1#p' | tail -n1; }
# yeni_yayin SINCE WHAT: waits for a stream request after SINCE and prints its stream id.
yeni_yayin() {
  log_bekle '^[0-9]+ [0-9]+ /live/' 200 "$1" || hata "$2: no stream request"
  yayin_son "$1"
}

tus ctrl+a
yaz "$url"
tus Tab
yaz demo
tus Tab
yaz demo
tus Return
log_bekle 'get_live_streams' 600 || hata "sign-in: the catalogue was not asked for"
log_bekle '/img/poster/' 1800 || hata "sign-in: the home screen did not open"
istekler | grep -q 'player_api.php?$' || hata "sign-in: no account request"
sleep 2
pencere_resmi 01-ana
adim "signed in through the form, home screen shown"

# Live TV opens on the first channel.
s=$(son_sira)
tus Return
a=$(yeni_yayin "$s" "live TV")
sleep 2
pencere_resmi 02-canli
adim "live TV plays stream $a"

s=$(son_sira)
tus Down Return
b=$(yeni_yayin "$s" "zap by arrows")
[[ $b != "$a" ]] || hata "zap by arrows: the same stream $a again"
adim "zap by arrows: stream $b"

# By number: the channel numbered 3 in the provider's list.
numara3=$(curl -fsS "$url/player_api.php?username=demo&password=demo&action=get_live_streams" |
  jq -r 'map(select((.num|tostring) == "3")) | .[0].stream_id | tostring')
sleep 2
s=$(son_sira)
tus 3
c=$(yeni_yayin "$s" "zap by number")
[[ $c == "$numara3" ]] || hata "zap by number: stream $c, the channel numbered 3 is $numara3"
adim "zap by number 3: stream $c"

# Enter on the playing channel: fullscreen; Up there zaps on.
sleep 2
tus Return
sleep 1
pencere_resmi 03-tam-ekran
s=$(son_sira)
tus Up
d=$(yeni_yayin "$s" "zap in fullscreen")
[[ $d != "$c" ]] || hata "zap in fullscreen: the same stream again"
tus Escape
adim "fullscreen, zap to stream $d, back"

# Guide panel: asks the provider's day table or the operator's guide.
sleep 1
s=$(son_sira)
tus g
log_bekle 'get_simple_data_table|/api/v1/epg|get_short_epg' 100 "$s" || hata "guide panel: no guide request"
sleep 2
pencere_resmi 04-rehber
tus Escape
adim "guide panel opened and closed"

# Favourite of the playing channel (F3), then a reorder through the channel menu.
tus F3
tercih_bekle duzen '.fav | length >= 1' 50 || hata "favourite: not stored"
adim "favourite stored: $(tercih duzen | jq -c .fav)"
tus Left Down Return
sleep 1
tus Menu
sleep 0.5
pencere_resmi 05-menu
tus Down Down Return Down Return
tercih_bekle duzen '.sira | length >= 1' 50 || hata "reorder: no custom order stored ($(tercih duzen))"
adim "reorder stored: $(tercih duzen | jq -c '.sira | keys')"
tus Escape
sleep 1

# Radio: the fourth item of the home menu; Enter plays the station under the cursor.
tus Down Down Down Return
sleep 2
s=$(son_sira)
tus Return
r=$(yeni_yayin "$s" "radio")
sleep 2
pencere_resmi 06-radyo
tus Escape
adim "radio plays stream $r"
sleep 1

# Settings (one further down): hide a category, set a password, change the language to French.
tus Down Return
sleep 2
# Categories tab: Favourites cannot be hidden; the third row is the first provider category.
tus Down Return Down Down Return
tercih_bekle duzen '.katGizli | length >= 1' 50 || hata "hide a category: not stored ($(tercih duzen))"
adim "category hidden: $(tercih duzen | jq -c .katGizli)"
tus Left Down Down Return Return
sleep 1
yaz 2468
tus Tab
yaz 2468
tus Return
tercih_bekle ayar '.sifre != ""' 50 || hata "settings password: not stored"
adim "settings password stored"
tus Left Down Return Right Right Right Return
tercih_bekle ayar '.arayuzDili == "fr"' 50 || hata "language: not stored ($(tercih ayar | jq -c .arayuzDili))"
sleep 2
pencere_resmi 07-ayarlar-fr
adim "language changed to French"

# Leave: back to home, "Çıkış" (the last menu item, Up from the first wraps to it), "Evet".
tus Escape
sleep 1
tus Up Return
sleep 0.5
tus Return
oynatici_bekle 100
[[ $status == 0 ]] || hata "exit: status $status"
adim "left through the exit item, status 0"
echo "GUVENCE walk_passed=1 catalogue='${*:-default}'"
