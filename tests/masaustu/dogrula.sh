#!/usr/bin/env bash
# The menu entry and the AppStream file pass their validators: the AppStream file as it is installed, and as a
# published release has it (home page and screenshots), whose screenshots must be the committed pictures at
# the size the file declares. Skipped (77) only when a validator is not installed; scripts/setup.sh installs
# them. Arguments: the build folder, the application id and the source folder.
set -euo pipefail
build=$1 appid=$2 src=$3
for tool in desktop-file-validate appstreamcli identify; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed (scripts/setup.sh could not install it)"; exit 77; }
done
desktop-file-validate "$build/data/$appid.desktop"
echo "desktop-file-validate: $appid.desktop valid"
# --no-net: the screenshots are published with the release, not fetched by a test.
appstreamcli validate --no-net --pedantic "$build/data/$appid.metainfo.xml"
published=$build/data/published/$appid.metainfo.xml
appstreamcli validate --no-net --pedantic "$published"

shots=$(grep -c '<image type="source"' "$published")
[[ $shots -gt 0 ]] || { echo "the published AppStream file names no screenshot"; exit 1; }
while IFS='|' read -r width height name; do
  picture=$src/data/screenshots/$name
  [[ -f $picture ]] || { echo "screenshot $name is not in data/screenshots"; exit 1; }
  size=$(identify -format '%wx%h' "$picture")
  [[ $size == "${width}x$height" ]] || { echo "screenshot $name is $size, the AppStream file says ${width}x$height"; exit 1; }
done < <(sed -n 's|.*<image type="source" width="\([0-9]*\)" height="\([0-9]*\)">.*/\([^/<]*\)</image>.*|\1\|\2\|\3|p' "$published")
echo "screenshots: $shots named, each committed at its declared size"
