#!/usr/bin/env bash
# Installs what the benchmarks compare against when it is missing: the `mpv` program (the player peer of
# bench_player). The project's own build needs nothing from here.
set -euo pipefail
"$(cd "$(dirname "$0")/.." && pwd)/scripts/setup.sh"
if ! dpkg-query -W -f='${Status}' mpv 2>/dev/null | grep -q "install ok installed"; then
  echo "bench setup: installing mpv"
  sudo_cmd=""
  [[ $(id -u) -eq 0 ]] || sudo_cmd="sudo"
  export DEBIAN_FRONTEND=noninteractive
  $sudo_cmd apt-get update -qq
  $sudo_cmd apt-get install -y -qq --no-install-recommends mpv
fi
