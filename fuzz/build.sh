#!/usr/bin/env bash
# Builds the libFuzzer target with clang against the app library of an existing build (default: build/).
# Run: fuzz/build.sh && build/fuzz/saglayici_fuzz -max_total_time=60 fuzz/corpus
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build}
mkdir -p "$build/fuzz"
flags=$(pkg-config --cflags Qt6Core Qt6Network Qt6Concurrent)
clang++ -std=c++20 -O1 -g -fsanitize=fuzzer,address -fPIC $flags -I/usr/include/qcoro6 -I/usr/include/qcoro6/qcoro -I/usr/include/qcoro6/QCoro \
    -I"$root/src/app" -I"$root/src/app/saglayici" -I"$root/src/app/kabuk" -I"$root/src/app/depolar" -I"$root/src/platform" \
    "$root/fuzz/saglayici_fuzz.cpp" -o "$build/fuzz/saglayici_fuzz" \
    -L"$build/lib" -Wl,-rpath,"$build/lib" -lcorvalis-app -lcorvalis-platform \
    $(pkg-config --libs Qt6Core Qt6Network Qt6Concurrent) -lQCoro6Core
echo "$build/fuzz/saglayici_fuzz"
