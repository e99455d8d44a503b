#!/usr/bin/env bash
# The whole reliability suite over the real player, with its figures: 100 SIGKILLs in store write storms, the
# secrets check, a fault soak of 50+ faults with the UI heartbeat, the end-to-end walk with the default and the
# large catalogue (50,000 channels, 250,000 titles), and every fuzz target for GUVENCE_FUZZ_SECONDS each
# (default 600). The test command (scripts/test.sh) runs the fast part of the same tests.
# Environment: GUVENCE_KILLS (100), GUVENCE_LIVE_FAULTS (30), GUVENCE_RADIO_FAULTS (20), GUVENCE_FUZZ_SECONDS.
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build}
"$root/scripts/build.sh" || exit 1
bin=$build/bin
player=$bin/corvalis-player provider=$bin/corvalis-demo-provider
out=$build/guvence
mkdir -p "$out"

cleanup=()
trap 'for p in "${cleanup[@]}"; do kill "$p" 2>/dev/null || true; done' EXIT
if [[ -z ${DISPLAY:-} ]]; then
  for n in $(seq 90 140); do [[ -e /tmp/.X$n-lock ]] || { export DISPLAY=:$n; break; }; done
  Xvfb "$DISPLAY" -screen 0 1920x1080x24 -nolisten tcp >/dev/null 2>&1 &
  cleanup+=($!)
  for _ in $(seq 50); do [[ -e /tmp/.X11-unix/X${DISPLAY#:} ]] && break; sleep 0.1; done
fi
export LIBGL_ALWAYS_SOFTWARE=1

failed=0
walks=0 walks_run=0
# run NAME COMMAND...: runs one part, keeps its output in $out/NAME.log, echoes its figure lines.
run() {
  local name=$1
  shift
  echo "== $name"
  local start=$SECONDS status=0
  "$@" >"$out/$name.log" 2>&1 || status=$?
  grep -h '^GUVENCE\|^walk:\|^secrets:\|^heartbeat:\|recovered\|reconnect .*attempt\|^LEAK\|^FAIL' "$out/$name.log"
  echo "   $name: $([[ $status == 0 ]] && echo passed || echo "FAILED ($status)") in $((SECONDS - start)) s"
  [[ $status == 0 ]] || failed=$((failed + 1))
  return $status
}

QT_QPA_PLATFORM=offscreen GUVENCE_OLDURME=${GUVENCE_KILLS:-100} run data-safety "$bin/test_guvence_veri"
run secrets "$root/tests/guvence/sirlar.sh" "$player" "$provider"
run fault-soak "$root/tests/guvence/ariza.sh" "$player" "$provider" "${GUVENCE_LIVE_FAULTS:-30}" \
  "${GUVENCE_RADIO_FAULTS:-20}"
for catalogue in "" "--channels 50000 --titles 250000"; do
  walks_run=$((walks_run + 1))
  # shellcheck disable=SC2086
  run "walk${catalogue:+-large}" "$root/tests/guvence/yuruyus.sh" "$player" "$provider" $catalogue &&
    walks=$((walks + 1))
done
FUZZ_SECONDS=${GUVENCE_FUZZ_SECONDS:-600} FUZZ_PARALLEL=1 BUILD_DIR=$build run fuzz "$root/fuzz/smoke.sh"

echo
echo "== figures"
echo "walks passed: $walks of $walks_run"
sed -n 's/^GUVENCE faults_injected=\([0-9]*\) faults_recovered=\([0-9]*\) live_reconnects=\([0-9]*\) radio_reconnects=\([0-9]*\) screen_reconnects=\([0-9]*\) longest_ui_stall_ms=\([0-9]*\) screen_left_to_engine=\([0-9]*\) longest_lateness_with_render_waits_ms=\([0-9]*\) longest_ui_cpu_ms=\([0-9]*\)/faults injected: \1, recovered: \2; stream requests after a fault: live \3, radio \4 (one attempt per fault); live screen reconnects on its schedule: \5 (\7 of them not reopened: the engine had brought the stream back itself); longest UI stall during the soak: \6 ms of its own work, \8 ms with the waits for the render thread, \9 ms of CPU time/p' "$out/fault-soak.log"
sed -n 's/^heartbeat: /UI heartbeat: /p' "$out/fault-soak.log"
sed -n 's/^GUVENCE kills=\([0-9]*\) kills_inside_file_syscall=\([0-9]*\) kills_with_writer_busy=\([0-9]*\) kills_with_writes_in_flight=\([0-9]*\) rounds=\([0-9]*\) stores_checked=\([0-9]*\)/kills: \1 (\2 inside a file system call of a record write, \3 with the writer busy, \4 with writes in flight), change rounds: \5, store records checked: \6/p' "$out/data-safety.log"
sed -n 's/^GUVENCE secrets_leaks=/secret leaks: /p' "$out/secrets.log"
awk '/^== /{t=$2} /^stat::number_of_executed_units/{print "fuzz executions: " t " " $2}' "$out/fuzz.log"
echo "logs: $out"
[[ $failed == 0 ]]
