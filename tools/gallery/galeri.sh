#!/usr/bin/env bash
# Builds and runs the controls gallery: tools/gallery/galeri.sh [OUT.png]  (default build/galeri.png).
# Starts a private Xvfb when no display is set.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${BUILD_DIR:-$root/build}
out=$(realpath -m "${1:-$build/galeri.png}")
cmake -S "$root" -B "$build" -G Ninja >/dev/null
ninja -C "$build" corvalis-galeri >/dev/null
pid=""
if [[ -z ${DISPLAY:-} ]]; then
  for n in $(seq 150 199); do [[ -e /tmp/.X$n-lock ]] || { export DISPLAY=:$n; break; }; done
  Xvfb "$DISPLAY" -screen 0 1600x1000x24 -nolisten tcp >/dev/null 2>&1 &
  pid=$!
  trap 'kill "$pid" 2>/dev/null || true' EXIT
  for _ in $(seq 50); do [[ -e /tmp/.X11-unix/X${DISPLAY#:} ]] && break; sleep 0.1; done
fi
LIBGL_ALWAYS_SOFTWARE=1 QT_QPA_PLATFORM=xcb "$build/bin/corvalis-galeri" "$out"
