#!/usr/bin/env bash
# Installs what is missing, builds and runs Corvalis Player.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/build.sh"
build=${BUILD_DIR:-$root/build}
exec "$build/bin/corvalis-player" "$@"
