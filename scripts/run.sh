#!/usr/bin/env bash
# Installs what is missing, builds and runs Corvalis Player. With no account configured (no TAVRIK_HESAP and
# no signed-in account), it starts the local demo provider and uses its account.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/build.sh"
build=${BUILD_DIR:-$root/build}
prefs=${XDG_CONFIG_HOME:-$HOME/.config}/corvalis/corvalis-player/preferences
if [[ -z ${TAVRIK_HESAP:-} && ! -s $prefs/giris.pref ]]; then
  # The demo provider stops with this process (the player replaces it below).
  TAVRIK_HESAP=$("$root/scripts/demo.sh")
  export TAVRIK_HESAP
fi
exec "$build/bin/corvalis-player" "$@"
