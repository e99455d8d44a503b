#!/usr/bin/env bash
# Installs what is missing, configures and builds into build/ (BUILD_DIR to change).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh"
build=${BUILD_DIR:-$root/build}
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=${BUILD_TYPE:-RelWithDebInfo} >/dev/null
# AUTOMOC in CMake 3.25 can miss a Q_OBJECT header added to an existing build; a fresh scan costs seconds.
find "$build" -path '*_autogen/timestamp' -delete 2>/dev/null || true
cmake --build "$build" --parallel "${JOBS:-$(nproc)}"
