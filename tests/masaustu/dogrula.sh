#!/usr/bin/env bash
# The menu entry and the AppStream file pass their validators (as they are installed, named by the
# application id). Skipped (77) only when a validator is not installed; scripts/setup.sh installs them.
set -euo pipefail
build=$1 appid=$2
for tool in desktop-file-validate appstreamcli; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed (scripts/setup.sh could not install it)"; exit 77; }
done
desktop-file-validate "$build/data/$appid.desktop"
echo "desktop-file-validate: $appid.desktop valid"
# --no-net: the screenshots are published with the release, not fetched by a test.
appstreamcli validate --no-net --pedantic "$build/data/$appid.metainfo.xml"
