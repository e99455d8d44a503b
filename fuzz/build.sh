#!/usr/bin/env bash
# Builds the libFuzzer targets with clang against the libraries of an existing build (default: build/). The
# code under test (the provider and operator answer parsers, the store loaders) is compiled into each target, so it is instrumented.
# Run: fuzz/build.sh && build/fuzz/saglayici_fuzz -max_total_time=60 fuzz/corpus/saglayici
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build}
out="$build/fuzz"
mkdir -p "$out"
modules="Qt6Core Qt6Gui Qt6Network Qt6Concurrent Qt6Qml Qt6Quick"
cflags=(-std=c++20 -O1 -g -fsanitize=fuzzer,address -fPIC $(pkg-config --cflags $modules simdjson)
    -I/usr/include/qcoro6 -I/usr/include/qcoro6/qcoro -I/usr/include/qcoro6/QCoro
    -I"$root/src/platform")
for dir in "$root"/src/app "$root"/src/app/*/; do cflags+=(-I"$dir"); done
libs=(-L"$build/lib" -Wl,-rpath,"$build/lib" -lcorvalis-app -lcorvalis-platform
    $(pkg-config --libs $modules simdjson) -lQCoro6Core)

# name: the harness, then the sources it tests.
build_target() {
    local name=$1
    shift
    # Up to date: newer than its harness, its sources, every header of the code and both libraries.
    if [[ -x $out/$name && -z $(find "$root/fuzz/$name.cpp" "$@" "$root/src/app" "$root/src/platform" \
        "$build/lib/libcorvalis-app.so" "$build/lib/libcorvalis-platform.so" -newer "$out/$name" \
        \( -name '*.cpp' -o -name '*.h' -o -name '*.so' \) -print -quit) ]]; then
        echo "$out/$name"
        return
    fi
    clang++ "${cflags[@]}" "$root/fuzz/$name.cpp" "$@" -o "$out/$name" "${libs[@]}"
    echo "$out/$name"
}
# At most JOBS (default 2) targets compile at once.
status=0
started=0
start() {
    if ((started >= ${JOBS:-2})); then
        wait -n || status=1
    else
        started=$((started + 1))
    fi
    build_target "$@" &
}
start saglayici_fuzz "$root/src/app/saglayici/cozumleyici.cpp" "$root/src/app/saglayici/katalog.cpp" \
    "$root/src/app/saglayici/katlama.cpp"
start depolar_fuzz "$root/src/app/depolar/ayar.cpp" "$root/src/app/depolar/duzen.cpp" \
    "$root/src/app/depolar/izleme.cpp" "$root/src/app/depolar/jsonmetin.cpp"
start mesajlar_fuzz "$root/src/app/mesajlar/yoklama.cpp" "$root/src/app/depolar/jsonmetin.cpp"
start guncelleme_fuzz "$root/src/app/guncelleme/surumcevabi.cpp" "$root/src/app/depolar/jsonmetin.cpp"
for job in $(jobs -p); do wait "$job" || status=1; done
exit $status
