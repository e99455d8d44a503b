#!/usr/bin/env bash
# Prints the catalogue-scale and channel-change table in one run: the catalogue figures with their peers
# (bench_provider), the layout's channel lists (bench_duzen) and, when an X display is there, the channel
# change against the mpv program and a bare libmpv client (bench_player) and the live screen's Enter to first
# picture against the player alone and the mpv program (bench_canli). Every figure is a median of RUNS
# (at least 5) runs with its peer measured in the same run.
# Usage: bench/tablo.sh [RUNS]   (BUILD_DIR selects the build, default build/)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bin=${BUILD_DIR:-$root/build}/bin
runs=${1:-5}
((runs >= 5)) || runs=5
for b in bench_provider bench_duzen bench_player bench_canli; do
  [[ -x $bin/$b ]] || { echo "missing $bin/$b: build the project first" >&2; exit 1; }
done
echo "== catalogue at scale =="
"$bin/bench_provider" "$runs"
echo
echo "== channel lists of the layout store (50,000 channels) =="
"$bin/bench_duzen" "$runs"
echo
if [[ -n ${DISPLAY:-} ]]; then
  echo "== channel change =="
  "$bin/bench_player" "$runs"
  echo
  echo "== live screen: 50,000 channels; Enter on a channel to its first picture =="
  "$bin/bench_canli" "$runs"
else
  echo "== channel change: skipped (no X display; run under one, e.g. DISPLAY=:1) =="
fi
