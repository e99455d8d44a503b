#!/usr/bin/env bash
# Fault soak: stalls, dropped connections and 404s injected into the live and radio streams of the real player,
# and stalls into provider answers. Every fault must be recovered without a key press, the reconnect requests
# (counted from the demo provider's request log) must keep the pause schedules (no storm), and the UI thread's
# own work must never hold its heartbeat up by more than 100 ms.
# ariza.sh PLAYER PROVIDER [LIVE-FAULTS RADIO-FAULTS]
# GUVENCE_EKIM plants a fault the checks must catch, to show they can fail: "istek" one stream request more
# during the live soak, "donma" the player stopped for 300 ms during the radio soak.
set -euo pipefail
player=$1 provider=$2
canli_ariza=${3:-3} radyo_ariza=${4:-2}
# The longest UI stall allowed (ms), of the UI thread's own work ("own") or of the CPU time it used ("cpu").
# The test command runs the soak beside other tests on every core, where the UI thread also waits for a core:
# it holds the CPU time to 250 ms; scripts/guvence.sh holds its own work to 100 ms.
donma_siniri=${GUVENCE_DONMA_SINIRI:-100} donma_olcusu=${GUVENCE_DONMA_OLCUSU:-own}
. "$(dirname "$0")/ortak.sh"

saglayici_baslat
export TAVRIK_HESAP=$home/account.json CORVALIS_HEARTBEAT=${CORVALIS_HEARTBEAT:-1} QT_LOGGING_RULES='corvalis.ekranlar.debug=true' \
  QT_MESSAGE_PATTERN='%{time yyyy-MM-ddTHH:mm:ss.zzz} %{message}' 
export DBUS_SESSION_BUS_ADDRESS=unix:path=/nonexistent/corvalis-test-bus

# A stall of the catalogue answer at start: the splash screen retries on its own.
ariza '{"kind":"stall","action":"get_live_streams","times":1}'
toplam=1 kurtarilan=0
oynatici_baslat
log_bekle '/img/poster/' 900 || hata "the home screen did not open after a stalled catalogue answer"
katalog=$(istekler | grep -c 'get_live_streams' || true)
[[ $katalog -ge 2 ]] || hata "the stalled catalogue answer was not asked again"
echo "fault 1: stalled catalogue answer recovered after $((katalog - 1)) retry"
kurtarilan=$((kurtarilan + 1))
# The soak's heartbeat phase starts once the home screen has settled: no request for 3 s (its posters loaded).
for _ in $(seq 60); do
  sira=$(son_sira)
  sleep 3
  [[ $(son_sira) == "$sira" ]] && break
done
baslangic=$(date +%s%3N)

# yayin_istekleri SINCE: the times (ms) of the stream requests (live TV and radio stations alike).
yayin_istekleri() { istekler "$1" | awk '$3 ~ "^/live/" {print $2}'; }

# soak NAME COUNT START...: injects COUNT faults into the stream that the command START opens, one rule per
# request, and counts the requests.
soak() {
  local ad=$1 adet=$2
  shift 2
  local sira0 i
  sira0=$(son_sira)
  # The demo provider applies the first matching rule and each is good for one request: the first fault lands
  # on the request START makes, each further one on the reconnect after the fault before, the last reconnect
  # is clean.
  local kurallar=() turler=()
  for ((i = 0; i < adet; i++)); do
    case $((i % 3)) in
      0) turler+=(drop) kurallar+=('{"kind":"drop","path":"/live/","after":4,"times":1}') ;;
      1) turler+=(stall) kurallar+=('{"kind":"stall","path":"/live/","after":4,"times":1}') ;;
      2) turler+=(404) kurallar+=('{"kind":"status","path":"/live/","status":404,"times":1}') ;;
    esac
  done
  ariza "[$(IFS=,; echo "${kurallar[*]}")]"
  toplam=$((toplam + adet))
  "$@"
  if [[ ${GUVENCE_EKIM:-} == donma && $ad == radyo ]]; then
    kill -STOP "$pid"
    sleep 0.3
    kill -CONT "$pid"
  fi
  # Without a key press, each fault must be followed by a reconnect.
  local _ n
  for ((i = 0; i < adet; i++)); do
    for _ in $(seq 900); do
      n=$(yayin_istekleri "$sira0" | wc -l)
      [[ $n -gt $((i + 1)) ]] && break
      sleep 0.1
    done
    [[ $n -gt $((i + 1)) ]] || hata "$ad fault $((i + 1)) (${turler[$i]}) was not recovered within 90 s"
    echo "$ad fault $((i + 1)) (${turler[$i]}) recovered"
    kurtarilan=$((kurtarilan + 1))
  done
  # Planted: one more request once every fault has its recovery, as a reconnect storm would make.
  [[ ${GUVENCE_EKIM:-} == istek && $ad == canli ]] && { curl -s -m 1 -o /dev/null "$url/live/demo/demo/1.ts" || true; }
  # The last reconnect plays on: no further request while the watchdog would have fired.
  sleep "${GUVENCE_DINLEN:-15}"
  mapfile -t zamanlar < <(yayin_istekleri "$sira0")
  # One request per fault: the engine's own reconnect (a dropped connection) or the screen's (a stall, an
  # error) takes the next rule, never a burst of them.
  local k
  for ((k = 1; k < ${#zamanlar[@]}; k++)); do
    echo "$ad attempt $k (fault ${turler[$((k - 1))]:-none}): $((zamanlar[k] - zamanlar[k - 1])) ms after the previous request"
  done
  # An extra request mid-soak takes the next rule and shifts the faults; only one after the last rule adds to
  # the count. One such is the engine's, not a storm: a 404 that answers the engine's own reconnect while the
  # live screen waits out its pause makes the engine go back to the connection it had, which is stalled, and
  # try once more when that times out (network-timeout 10 s, then 1 s). When that retry is the first clean
  # request and the screen still reopens at the end of its pause, that reopen is one request more.
  local ek=0 j karar t sn
  if [[ $ad == canli ]]; then
    local kararlar=()
    while read -r t sn; do
      kararlar+=("$(date -d "$t" +%s%3N) $sn")
    done < <(grep -a 'yeniden bağlanılıyor' "$home/player.err" |
      sed -n 's/^\([0-9T:.-]*\) .*, [0-9]*\. deneme, \([0-9]*\) sn).*/\1 \2/p')
    for ((k = 0; k < adet && k < ${#zamanlar[@]}; k++)); do
      [[ ${turler[$k]} == 404 ]] || continue
      for karar in "${kararlar[@]}"; do
        read -r t sn <<<"$karar"
        ((t < zamanlar[k] && zamanlar[k] < t + sn * 1000)) || continue
        for ((j = k + 1; j < ${#zamanlar[@]}; j++)); do
          ((zamanlar[j] - zamanlar[k] >= 10500 && zamanlar[j] - zamanlar[k] <= 12500 && zamanlar[j] < t + sn * 1000)) ||
            continue
          echo "$ad: request $k took the 404 inside the screen's ${sn}s pause (the engine's own reconnect); the engine tried again $((zamanlar[j] - zamanlar[k])) ms later"
          local m
          for ((m = j + 1; j >= adet && m < ${#zamanlar[@]}; m++)); do
            if ((zamanlar[m] >= t + sn * 1000 - 250 && zamanlar[m] <= t + sn * 1000 + 5000)); then
              echo "$ad: that retry was the first clean request, and the screen reopened at the end of its pause: one request more"
              ek=$((ek + 1))
              break
            fi
          done
          break
        done
      done
    done
  fi
  [[ ${#zamanlar[@]} -eq $((adet + 1 + ek)) ]] ||
    hata "$ad: ${#zamanlar[@]} stream requests for $adet faults (want $((adet + 1 + ek))): a reconnect storm or a lost recovery"
  echo "$ad: $adet faults, $((${#zamanlar[@]} - 1)) reconnect requests ($ek of them the engine's retry after a 404 on its own reconnect)"
  eval "${ad}_istek=$((${#zamanlar[@]} - 1))"
}

# Live TV: the screen opens and plays its first channel. Its short-guide answer stalls: once that request's
# time limit has passed the player asks for the channel's day table instead, once.
sira=$(son_sira)
ariza '{"kind":"stall","action":"get_short_epg","times":1}'
toplam=$((toplam + 1))
soak canli "$canli_ariza" tus Return
# rehber_istekleri ACTION: "time stream" of each guide request of ACTION since the live screen opened.
rehber_istekleri() {
  jq -r --argjson s "$sira" --arg a "$1" 'select(.seq > $s and .query.action == $a) | "\(.time_ms) \(.query.stream_id)"' "$log"
}
read -r t_kisa sid < <(rehber_istekleri get_short_epg | head -n1) || hata "no short guide request"
mapfile -t tablolar < <(rehber_istekleri get_simple_data_table | awk -v s="$sid" '$2 == s {print $1}')
[[ ${#tablolar[@]} -ge 1 ]] || hata "the stalled short guide of stream $sid was not followed by its day table"
kisalar=$(rehber_istekleri get_short_epg | awk -v s="$sid" '$2 == s' | wc -l)
[[ ${#tablolar[@]} -eq 1 && $kisalar -eq 1 ]] ||
  hata "stream $sid: $kisalar short guide and ${#tablolar[@]} day table requests, want one each"
[[ $((tablolar[0] - t_kisa)) -ge 9500 ]] ||
  hata "the day table was asked $((tablolar[0] - t_kisa)) ms after the short guide, before its 10 s limit"
echo "guide fault: stalled short guide of stream $sid recovered by its day table $((tablolar[0] - t_kisa)) ms later"
kurtarilan=$((kurtarilan + 1))
tus Escape
sleep 1

# Radio: the fourth item of the home menu; Enter plays the first station.
tus Down Down Down Return
sleep 2
soak radyo "$radyo_ariza" tus Return
bitis=$(date +%s%3N)
# The live screen's own reconnects keep its schedule: attempt n waits 0, 2, 4, 8, then 16 s, and the request
# log shows the stream asked for once that pause has passed (within 5 s of it). Requests inside the pause come
# from the engine's own reconnects of a dropped connection, which the per-fault count above already bounds;
# when one of them brought the stream back, the screen leaves it playing instead of reopening it.
cizelge=(0 2 4 8 16)
ekran_deneme=0 motora_kalan=0
while read -r zaman n sn; do
  beklenen=${cizelge[$((n - 1 < 4 ? n - 1 : 4))]}
  [[ $sn == "$beklenen" ]] || hata "live screen attempt $n announced ${sn}s, the schedule asks for ${beklenen}s"
  t=$(date -d "$zaman" +%s%3N)
  mapfile -t sonra < <(jq -r --argjson t "$t" 'select(.time_ms >= $t and .time_ms <= $t + 30000 and
    (.path | startswith("/live/"))) | .time_ms - $t' "$log")
  acilis="" erken=0
  for d in "${sonra[@]}"; do
    if ((d < beklenen * 1000 - 250)); then
      erken=$((erken + 1))
    elif [[ -z $acilis ]] && ((d <= beklenen * 1000 + 5000)); then
      acilis=$d
    fi
  done
  if [[ -z $acilis && $beklenen -gt 0 && $erken -gt 0 ]]; then
    echo "live screen attempt $n: not reopened, the engine's own reconnect inside the ${beklenen}s pause brought the stream back (requests after the decision: ${sonra[*]} ms)"
    motora_kalan=$((motora_kalan + 1))
    ekran_deneme=$((ekran_deneme + 1))
    continue
  fi
  [[ -n $acilis ]] ||
    hata "live screen attempt $n at $zaman: no stream request ${beklenen}s after the decision (requests after it: ${sonra[*]:-none} ms)"
  echo "live screen attempt $n: stream asked for $acilis ms after the decision (pause ${beklenen}s; $erken engine reconnects inside the pause)"
  ekran_deneme=$((ekran_deneme + 1))
done < <(grep -a 'yeniden bağlanılıyor' "$home/player.err" |
  sed -n 's/^\([0-9T:.-]*\) .*, \([0-9]*\)\. deneme, \([0-9]*\) sn).*/\1 \2 \3/p')
echo "live screen reconnects by its watchdog or an error: $ekran_deneme, each after its scheduled pause ($motora_kalan left to the engine's own reconnect)"
tus Escape
sleep 1
tus Escape
sleep 1
tus Return
oynatici_bekle 100
[[ $status == 0 ]] || hata "the player did not end through Çıkış (status $status)"

# The heartbeat: the longest lateness of the UI thread's timer in the windows that overlap the soak, and every
# stall over 100 ms that ended in it. The gate is the UI thread's own work; the time it spent waiting for the
# render thread to finish a frame (under the software renderer, mostly its shader compiles when a new screen
# first shows) is reported beside it, and so is the CPU time the UI thread used (its own work without the
# waits for a core when every core is busy).
grep -q 'corvalis-heartbeat: beats=' "$home/player.err" || hata "no heartbeat report"
en_uzun=-1 toplam_uzun=-1 en_uzun_cpu=-1 pencere=0
while read -r bas son ms kendi cpu; do
  [[ $son -ge $baslangic && $bas -le $bitis ]] || continue
  pencere=$((pencere + 1))
  [[ $kendi -gt $en_uzun ]] && en_uzun=$kendi
  [[ $ms -gt $toplam_uzun ]] && toplam_uzun=$ms
  [[ $cpu -gt $en_uzun_cpu ]] && en_uzun_cpu=$cpu
done < <(sed -n 's/^corvalis-heartbeat: window_start_ms=\([0-9]*\) window_end_ms=\([0-9]*\) longest_ms=\([0-9-]*\) longest_own_ms=\([0-9-]*\) longest_cpu_ms=\([0-9-]*\)$/\1 \2 \3 \4 \5/p' "$home/player.err")
[[ $pencere -gt 0 ]] || hata "no heartbeat window during the soak"
cizim_bekleme=0
while read -r ms bitti bekleme kendi cpu; do
  [[ $bitti -ge $baslangic && $bitti -le $bitis ]] || continue
  [[ $kendi -gt $en_uzun ]] && en_uzun=$kendi
  [[ $ms -gt $toplam_uzun ]] && toplam_uzun=$ms
  [[ $cpu -gt $en_uzun_cpu ]] && en_uzun_cpu=$cpu
  [[ $bekleme -gt $cizim_bekleme ]] && cizim_bekleme=$bekleme
done < <(sed -n 's/^corvalis-heartbeat: stall_ms=\([0-9]*\) ended_at_ms=\([0-9]*\) render_wait_ms=\([0-9]*\) own_ms=\([0-9]*\) sync_ms=[0-9]* cpu_ms=\([0-9]*\)$/\1 \2 \3 \4 \5/p' "$home/player.err")
genel=$(sed -n 's/^corvalis-heartbeat: beats=.* longest_own_ms=\([0-9-]*\) .*/\1/p' "$home/player.err")
echo "heartbeat: longest stall of the UI thread's own work during the soak ${en_uzun} ms over $pencere windows of 5 s (over the whole run, start-up included: ${genel} ms); longest lateness with the waits for the render thread's frames: ${toplam_uzun} ms (longest such wait ${cizim_bekleme} ms); most CPU time the UI thread used between two beats: ${en_uzun_cpu} ms"
echo "GUVENCE faults_injected=$toplam faults_recovered=$kurtarilan live_reconnects=$canli_istek radio_reconnects=$radyo_istek screen_reconnects=$ekran_deneme longest_ui_stall_ms=$en_uzun screen_left_to_engine=$motora_kalan longest_lateness_with_render_waits_ms=$toplam_uzun longest_ui_cpu_ms=$en_uzun_cpu"
olculen=$en_uzun
[[ $donma_olcusu == cpu ]] && olculen=$en_uzun_cpu
if [[ $olculen -gt $donma_siniri ]]; then
  grep 'stall_ms' "$home/player.err" | tail -n 5
  hata "the UI thread stalled for ${olculen} ms ($donma_olcusu) during the soak"
fi
