#!/usr/bin/env bash
# Starts the demo provider and runs check.mjs against it with the pinned @iptv/xtream-api (installed from the
# lock file, whose hashes npm checks). Exits 77 (skipped) when node/npm are missing or the registry cannot be
# reached. Usage: run.sh DEMO_PROVIDER_BINARY WORK_DIR
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
provider=$1
work=$2
if ! command -v node >/dev/null || ! command -v npm >/dev/null; then
  echo "xtream-api check skipped: node and npm are not installed (apt-get install nodejs npm)"
  exit 77
fi
mkdir -p "$work"
cp "$here/package.json" "$here/package-lock.json" "$here/check.mjs" "$work/"
if ! cmp -s "$work/package-lock.json" "$work/node_modules/.package-lock.json.used" 2>/dev/null; then
  if ! (cd "$work" && npm ci --no-audit --no-fund --ignore-scripts --loglevel=error >npm.log 2>&1); then
    echo "xtream-api check skipped: npm could not install @iptv/xtream-api (offline?):"
    tail -5 "$work/npm.log"
    exit 77
  fi
  cp "$work/package-lock.json" "$work/node_modules/.package-lock.json.used"
fi
"$provider" --port 0 --no-messages --cache "$work/media" >"$work/provider.out" 2>"$work/provider.err" &
pid=$!
trap 'kill $pid 2>/dev/null || true; wait $pid 2>/dev/null || true' EXIT
for _ in $(seq 100); do
  grep -q '^READY' "$work/provider.out" 2>/dev/null && break
  sleep 0.1
done
url=$(sed -n 's/^READY port=[0-9]* url=//p' "$work/provider.out")
[[ -n $url ]] || { echo "the demo provider did not start"; cat "$work/provider.err"; exit 1; }
cd "$work" && node check.mjs "$url"
