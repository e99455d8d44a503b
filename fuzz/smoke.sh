#!/usr/bin/env bash
# Builds the fuzz targets and runs each briefly from its corpus (FUZZ_SECONDS, default 30; FUZZ_PARALLEL=1 runs
# them side by side, each for its full time). Exits 77 (skipped) when clang with libFuzzer is not installed. A
# crash or a failed check fails the run; the input is kept in BUILD_DIR/fuzz/artifacts.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build}
seconds=${FUZZ_SECONDS:-30}
targets=(saglayici depolar mesajlar guncelleme)
if ! command -v clang++ >/dev/null; then
  echo "fuzz smoke skipped: clang++ is not installed (apt-get install clang)"
  exit 77
fi
if ! echo 'extern "C" int LLVMFuzzerTestOneInput(const char*, unsigned long) { return 0; }' |
  clang++ -x c++ -fsanitize=fuzzer - -o /dev/null 2>/dev/null; then
  echo "fuzz smoke skipped: clang++ has no libFuzzer runtime"
  exit 77
fi
BUILD_DIR=$build "$root/fuzz/build.sh" >/dev/null
mkdir -p "$build/fuzz/artifacts"

# run_target NAME: one target for $seconds; its output in BUILD_DIR/fuzz/NAME.log.
run_target() {
  local target=$1
  # Findings of earlier runs grow the working corpus; the seeds stay in the source tree.
  local corpus="$build/fuzz/corpus-$target"
  mkdir -p "$corpus"
  QT_QPA_PLATFORM=offscreen "$build/fuzz/${target}_fuzz" -max_total_time="$seconds" -print_final_stats=1 \
    -artifact_prefix="$build/fuzz/artifacts/$target-" "$corpus" "$root/fuzz/corpus/$target" \
    >"$build/fuzz/$target.log" 2>&1
}

declare -A status
if [[ ${FUZZ_PARALLEL:-0} == 1 ]]; then
  declare -A pid
  for target in "${targets[@]}"; do
    run_target "$target" &
    pid[$target]=$!
  done
  for target in "${targets[@]}"; do
    status[$target]=0
    wait "${pid[$target]}" || status[$target]=$?
  done
else
  for target in "${targets[@]}"; do
    status[$target]=0
    run_target "$target" || status[$target]=$?
  done
fi
failed=0
for target in "${targets[@]}"; do
  log="$build/fuzz/$target.log"
  echo "== ${target}_fuzz for ${seconds} s"
  grep -E "^stat::number_of_executed_units|^Done|==ERROR|^SUMMARY|record changed|^Test unit written" "$log" || true
  if ((status[$target] != 0)); then
    tail -40 "$log"
    failed=1
  fi
done
exit $failed
