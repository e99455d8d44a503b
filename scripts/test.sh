#!/usr/bin/env bash
# Installs what is missing, checks the formatting and the habits, builds, lints the views and runs every test.
# Starts a private X display when there is none.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh"
"$root/scripts/check.sh" format habits
"$root/scripts/build.sh"
build=${BUILD_DIR:-$root/build}
"$root/scripts/check.sh" lint
cleanup=()
trap 'for pid in "${cleanup[@]}"; do kill "$pid" 2>/dev/null || true; done' EXIT
if [[ -z ${DISPLAY:-} ]]; then
  for n in $(seq 90 140); do [[ -e /tmp/.X$n-lock ]] || { export DISPLAY=:$n; break; }; done
  Xvfb "$DISPLAY" -screen 0 1920x1080x24 -nolisten tcp >/dev/null 2>&1 &
  cleanup+=($!)
  for _ in $(seq 50); do [[ -e /tmp/.X11-unix/X${DISPLAY#:} ]] && break; sleep 0.1; done
fi
# A private session bus, so the desktop services have one to talk to.
if [[ -z ${DBUS_SESSION_BUS_ADDRESS:-} ]] && command -v dbus-daemon >/dev/null; then
  eval "$(dbus-launch --sh-syntax)"
  cleanup+=("$DBUS_SESSION_BUS_PID")
fi
export LIBGL_ALWAYS_SOFTWARE=1
cd "$build"
ctest --output-on-failure --timeout 900 -j "${TEST_JOBS:-$(nproc)}" "$@"
