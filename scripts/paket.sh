#!/usr/bin/env bash
# Builds the Debian package build/corvalis-player_VERSION_ARCH.deb (installs what is missing, builds, runs
# CPack). Install it with: sudo apt-get install ./build/corvalis-player_*.deb
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build}
"$root/scripts/build.sh"
(cd "$build" && cpack --config CPackConfig.cmake)
ls -l "$build"/corvalis-player_*.deb
