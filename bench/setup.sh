#!/usr/bin/env bash
# Installs what the benchmarks compare against when it is missing (Debian packages): the `mpv` program, the
# player peer of bench_player and bench_oynatici, and `perf` (linux-perf) to profile them. The project's own
# build needs nothing from here.
set -euo pipefail
"$(cd "$(dirname "$0")/.." && pwd)/scripts/setup.sh"
packages=(mpv linux-perf)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  echo "bench setup: installing ${missing[*]}"
  sudo_cmd=""
  [[ $(id -u) -eq 0 ]] || sudo_cmd="sudo"
  export DEBIAN_FRONTEND=noninteractive
  $sudo_cmd apt-get update -qq
  $sudo_cmd apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
