#!/usr/bin/env bash
# Builds the fuzz targets and runs each briefly from its corpus (FUZZ_SECONDS, default 30). Exits 77 (skipped)
# when clang with libFuzzer is not installed. A crash or a failed check fails the run; the input is kept in
# BUILD_DIR/fuzz/artifacts.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build}
seconds=${FUZZ_SECONDS:-30}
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
for target in saglayici depolar; do
  corpus="$build/fuzz/corpus-$target"
  mkdir -p "$corpus"
  # Findings of earlier runs grow the working corpus; the seeds stay in the source tree.
  log="$build/fuzz/$target.log"
  echo "== ${target}_fuzz for ${seconds} s"
  status=0
  QT_QPA_PLATFORM=offscreen "$build/fuzz/${target}_fuzz" -max_total_time="$seconds" -print_final_stats=1 \
    -artifact_prefix="$build/fuzz/artifacts/$target-" "$corpus" "$root/fuzz/corpus/$target" >"$log" 2>&1 ||
    status=$?
  grep -E "^stat::number_of_executed_units|^Done|==ERROR|^SUMMARY|record changed|^Test unit written" "$log" || true
  if ((status != 0)); then
    tail -40 "$log"
    exit 1
  fi
done
