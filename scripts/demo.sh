#!/usr/bin/env bash
# Starts the demo provider on a free port in the background and prints the path of its account file, the
# value for TAVRIK_HESAP:   export TAVRIK_HESAP=$(scripts/demo.sh)
# The server stops when the calling process ends (or with: kill <pid>, printed on stderr).
# Options: --foreground (serve in this terminal until Ctrl+C); anything else goes to the server
# (see tools/demo-provider/README.md), e.g. scripts/demo.sh --channels 50000 --titles 250000
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build}
foreground=0
args=()
for a in "$@"; do
  if [[ $a == --foreground ]]; then foreground=1; else args+=("$a"); fi
done

"$root/scripts/setup.sh" >&2
[[ -f $build/build.ninja ]] || cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=${BUILD_TYPE:-RelWithDebInfo} >&2
cmake --build "$build" --target corvalis-demo-provider >&2

dir=$(mktemp -d "${TMPDIR:-/tmp}/corvalis-demo.XXXXXX")
account=$dir/account.json
server=$build/bin/corvalis-demo-provider

if ((foreground)); then
  echo "TAVRIK_HESAP=$account" >&2
  exec "$server" --port 0 --account-file "$account" "${args[@]}"
fi

"$server" --port 0 --account-file "$account" --exit-with "$PPID" "${args[@]}" >"$dir/server.out" 2>"$dir/server.err" &
pid=$!
for _ in $(seq 200); do
  grep -q '^READY' "$dir/server.out" 2>/dev/null && break
  kill -0 "$pid" 2>/dev/null || { cat "$dir/server.err" >&2; echo "demo provider failed to start" >&2; exit 1; }
  sleep 0.05
done
grep -q '^READY' "$dir/server.out" || { echo "demo provider did not become ready" >&2; kill "$pid"; exit 1; }
echo "demo provider $(sed -n 's/^READY .*url=//p' "$dir/server.out") (pid $pid; stop with: kill $pid)" >&2
echo "$account"
