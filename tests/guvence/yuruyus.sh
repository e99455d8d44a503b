#!/usr/bin/env bash
# End to end: the real player against the demo provider, driven by keys as a user would. Sign in through the
# form, home, live TV (zap by arrows and by number, fullscreen and a zap there, guide panel, a favourite, a
# reorder), a movie started, left and resumed, a series episode played to its end and on to the next, radio,
# settings (hide a category, set a password, change the language), leave through "Çıkış". Checks what the
# player shows through its media controls on a private bus (title and playback state, as the desktop's media
# panel reads them), the demo provider's request log and the stored preferences; keeps window grabs with
# GUVENCE_SAKLA=1.
# yuruyus.sh PLAYER PROVIDER [PROVIDER-FLAGS...] (e.g. --channels 50000 --titles 250000)
set -euo pipefail
player=$1 provider=$2
shift 2
. "$(dirname "$0")/ortak.sh"
adim() { echo "walk: $*"; }

# Movies and episodes of two and a half minutes: a minute's step forward stays short of the end.
saglayici_baslat --movie-seconds 150 "$@"
veriyolu_baslat
export TAVRIK_PANEL=$url
unset TAVRIK_HESAP
oynatici_baslat
# The largest catalogue takes a while to load; the form shows once the splash has asked for an account.
sleep 3

# The provider's lists, as the test's own reference for names.
curl -fsS "$url/player_api.php?username=demo&password=demo&action=get_live_streams" >"$home/kanallar.json" ||
  hata "no channel list"
ad_bul() { # ad_bul LIST ID-FIELD ID: the name of an item, without surrounding spaces
  jq -r --arg id "$3" --arg f "$2" 'map(select((.[$f] | tostring) == $id)) | .[0].name // "" | gsub("^\\s+|\\s+$"; "")' "$1"
}
# gosteriyor WHAT TITLE: the media controls show TITLE playing.
gosteriyor() {
  medya_bekle 100 '(."xesam:title" // "" | gsub("^\\s+|\\s+$"; "")) == $t and .durum == "Playing"' --arg t "$2" ||
    hata "$1: the media controls show $(medya_durumu), not \"$2\" playing"
}
# bolum_gosteriyor WHAT EPISODE-TITLE SERIES: an episode playing, named with its title under its series.
bolum_gosteriyor() {
  medya_bekle 100 '(."xesam:title" // "" | contains($t)) and (."xesam:artist" // [] | index([$a]) != null) and
    .durum == "Playing"' --arg t "$2" --arg a "$3" ||
    hata "$1: the media controls show $(medya_durumu), not \"$2\" of \"$3\" playing"
}

# ilerliyor WHAT: the file plays: its length is known and its position has moved on a second.
ilerliyor() {
  local k0
  medya_bekle 600 '."mpris:length" > 0 and .konum >= 1' || hata "$1: not playing ($(medya_durumu))"
  k0=$(medya_durumu | jq .konum)
  medya_bekle 100 '.konum > $k0 + 0.5' --argjson k0 "$k0" || hata "$1: the position stays at ${k0}s"
}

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
gosteriyor "live TV" "$(ad_bul "$home/kanallar.json" stream_id "$a")"
adim "live TV plays stream $a, shown as playing"

s=$(son_sira)
tus Down Return
b=$(yeni_yayin "$s" "zap by arrows")
[[ $b != "$a" ]] || hata "zap by arrows: the same stream $a again"
gosteriyor "zap by arrows" "$(ad_bul "$home/kanallar.json" stream_id "$b")"
adim "zap by arrows: stream $b, shown"

# By number: the channel numbered 3 in the provider's list.
numara3=$(jq -r 'map(select((.num|tostring) == "3")) | .[0].stream_id | tostring' "$home/kanallar.json")
sleep 2
s=$(son_sira)
tus 3
c=$(yeni_yayin "$s" "zap by number")
[[ $c == "$numara3" ]] || hata "zap by number: stream $c, the channel numbered 3 is $numara3"
gosteriyor "zap by number" "$(ad_bul "$home/kanallar.json" stream_id "$c")"
adim "zap by number 3: stream $c, shown"

# Enter on the playing channel: fullscreen; Up there zaps on.
sleep 2
tus Return
sleep 1
pencere_resmi 03-tam-ekran
s=$(son_sira)
tus Up
d=$(yeni_yayin "$s" "zap in fullscreen")
[[ $d != "$c" ]] || hata "zap in fullscreen: the same stream again"
gosteriyor "zap in fullscreen" "$(ad_bul "$home/kanallar.json" stream_id "$d")"
tus Escape
adim "fullscreen, zap to stream $d, shown, back"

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
tus Down Return Down Return
tercih_bekle duzen '.sira | length >= 1' 50 || hata "reorder: no custom order stored ($(tercih duzen))"
adim "reorder stored: $(tercih duzen | jq -c '.sira | keys')"
tus Escape
sleep 1

# istek_no SINCE ACTION FIELD: the id the first request of ACTION after SINCE named in FIELD.
istek_no() {
  jq -r --argjson s "$1" --arg a "$2" --arg f "$3" 'select(.seq > $s and .query.action == $a) | .query[$f]' "$log" |
    head -n1
}
# dosya_istegi SINCE KIND: the id of the first movie or episode file asked for after SINCE.
dosya_istegi() {
  log_bekle "^[0-9]+ [0-9]+ /$2/" 300 "$1" || return 1
  istekler "$1" | sed -n "s#^[0-9]* [0-9]* /$2/[^/]*/[^/]*/\\([0-9]*\\)\\..*#\\1#p" | head -n1
}
# konum KEY: the stored position of a watched item (-1: watched to its end), empty when none.
konum() { tercih izleme | jq -r --arg k "$1" '.konum[$k][0] // empty'; }

# A movie: the first poster of the grid (Right from the categories), started from its page, a minute's step forward, left; its page then
# offers to resume, and the player goes on from there.
tus Down Return
sleep 2
s=$(son_sira)
tus Right Return
log_bekle 'get_vod_info' 100 "$s" || hata "movie: no page opened from the grid"
film=$(istek_no "$s" get_vod_info vod_id)
curl -fsS "$url/player_api.php?username=demo&password=demo&action=get_vod_streams" >"$home/filmler.json"
film_adi=$(ad_bul "$home/filmler.json" stream_id "$film")
sleep 1
s=$(son_sira)
tus Return
[[ $(dosya_istegi "$s" movie) == "$film" ]] || hata "movie: $film was not asked for after İzle"
gosteriyor "movie" "$film_adi"
ilerliyor "movie"
pencere_resmi 06-film
tus shift+Right
sleep 3
tus Escape
tercih_bekle izleme ".konum[\"f$film\"][0] >= 55" 50 || hata "movie: left at $(konum "f$film"), not a minute in"
birakilan=$(konum "f$film")
adim "movie $film \"$film_adi\" started, shown, left at ${birakilan}s"
sleep 1
s=$(son_sira)
tus Return
[[ $(dosya_istegi "$s" movie) == "$film" ]] || hata "movie: $film was not asked for again on resume"
gosteriyor "resumed movie" "$film_adi"
ilerliyor "resumed movie"
sleep 2
tus Escape
tercih_bekle izleme ".konum[\"f$film\"][0] > $birakilan" 50 ||
  hata "movie resume: left at $(konum "f$film")s after resuming from ${birakilan}s"
adim "movie resumed from ${birakilan}s and left at $(konum "f$film")s"
tus Escape
sleep 1
tus Escape
sleep 1

# A series: the first poster, its page's first button plays the first episode; moved to its last second it
# ends, and the player goes on to the next episode by itself.
tus Down Return
sleep 2
s=$(son_sira)
tus Right Return
log_bekle 'get_series_info' 100 "$s" || hata "series: no page opened from the grid"
dizi=$(istek_no "$s" get_series_info series_id)
curl -fsS "$url/player_api.php?username=demo&password=demo&action=get_series" |
  jq 'map(.stream_id = .series_id)' >"$home/diziler.json"
dizi_adi=$(ad_bul "$home/diziler.json" stream_id "$dizi")
sleep 2
s=$(son_sira)
tus Return
bolum1=$(dosya_istegi "$s" series) || hata "series $dizi: no episode asked for after İzle"
curl -fsS "$url/player_api.php?username=demo&password=demo&action=get_series_info&series_id=$dizi" >"$home/dizi.json"
# etiket EPISODE-ID: the episode's title, shown under the series' name.
etiket() {
  jq -r --arg id "$1" '[.episodes[]?] | flatten | map(select((.id | tostring) == $id)) | .[0].title // "?" |
    gsub("^\\s+|\\s+$"; "")' "$home/dizi.json"
}
bolum_gosteriyor "episode" "$(etiket "$bolum1")" "$dizi_adi"
ilerliyor "episode"
s=$(son_sira)
# A minute forward at a time until the last seconds (each step waits for the one before).
for _ in 1 2 3 4; do
  medya_bekle 20 '.konum >= 140' && break
  tus shift+Right
  sleep 1
done
bolum2=$(dosya_istegi "$s" series) || hata "series $dizi: no episode followed episode $bolum1"
[[ $bolum2 != "$bolum1" ]] || hata "series $dizi: episode $bolum1 again instead of the next"
bolum_gosteriyor "next episode" "$(etiket "$bolum2")" "$dizi_adi"
ilerliyor "next episode"
pencere_resmi 07-bolum
tercih_bekle izleme ".konum[\"b$bolum1\"][0] == -1" 50 ||
  hata "series: episode $bolum1 not marked watched ($(konum "b$bolum1"))"
adim "series $dizi \"$dizi_adi\": episode $bolum1 played to its end, marked watched, episode $bolum2 followed and shown"
tus Escape
sleep 1
tus Escape
sleep 1
tus Escape
sleep 1

# Radio: the item after "Diziler" in the home menu; Enter plays the station under the cursor.
tus Down Return
sleep 2
s=$(son_sira)
tus Return
r=$(yeni_yayin "$s" "radio")
gosteriyor "radio" "$(ad_bul "$home/kanallar.json" stream_id "$r")"
sleep 2
pencere_resmi 08-radyo
tus Escape
adim "radio plays stream $r, shown"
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
pencere_resmi 09-ayarlar-fr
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
