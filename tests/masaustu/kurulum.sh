#!/usr/bin/env bash
# `cmake --install` into an empty DESTDIR: every file in its place and nothing else, the program's own
# libraries found through RUNPATHs relative to themselves, and the installed program runs (calistir.sh).
# Arguments: the build folder and the application id.
set -euo pipefail
build=$1 appid=$2
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
DESTDIR=$work/root cmake --install "$build" --prefix /usr >"$work/install.log"
cd "$work/root/usr"

libdir=$(dirname "$(find . -name libcorvalis-app.so -print -quit)")
libdir=${libdir#./}
[[ $libdir == lib/*corvalis-player ]] || { echo "libraries in '$libdir', want a private folder lib/.../corvalis-player"; exit 1; }
expected=(
  bin/corvalis-player
  "$libdir/libcorvalis-app.so"
  "$libdir/libcorvalis-platform.so"
  "share/applications/$appid.desktop"
  "share/metainfo/$appid.metainfo.xml"
  "share/icons/hicolor/scalable/apps/$appid.svg"
  share/man/man1/corvalis-player.1.gz
  share/doc/corvalis-player/copyright
  share/doc/corvalis-player/changelog.gz
)
sizes=(16 22 24 32 48 64 128 256 512)
for s in "${sizes[@]}"; do expected+=("share/icons/hicolor/${s}x${s}/apps/$appid.png"); done
diff <(printf '%s\n' "${expected[@]}" | sort) <(find . -type f | sed 's|^\./||' | sort) ||
  { echo "installed files differ from the expected ones (< missing, > unexpected)"; exit 1; }
echo "installed: ${#expected[@]} files, each in its place"

for s in "${sizes[@]}"; do
  file "share/icons/hicolor/${s}x${s}/apps/$appid.png" | grep -q "PNG image data, $s x $s," ||
    { echo "icon ${s}x${s} has another size"; exit 1; }
done
grep -q '<svg' "share/icons/hicolor/scalable/apps/$appid.svg"
gzip -t share/man/man1/corvalis-player.1.gz share/doc/corvalis-player/changelog.gz

# Only paths relative to the file itself: the tree works wherever it is put.
for f in bin/corvalis-player "$libdir"/*.so; do
  runpath=$(readelf -d "$f" | sed -n 's/.*(RUNPATH).*\[\(.*\)\]/\1/p')
  [[ -n $runpath && $runpath != *build* && $runpath == \$ORIGIN* ]] || { echo "$f: RUNPATH '$runpath'"; exit 1; }
  missing=$(env -u LD_LIBRARY_PATH ldd "$f" | grep 'not found' || true)
  [[ -z $missing ]] || { echo "$f: $missing"; exit 1; }
done
while read -r lib _ path _; do
  [[ $(readlink -f "$path") == "$work/root/usr/$libdir/$lib" ]] || { echo "$lib found at $path, outside the tree"; exit 1; }
done < <(env -u LD_LIBRARY_PATH ldd bin/corvalis-player | grep -E 'libcorvalis-(app|platform)\.so')
echo "RUNPATHs relative to each file; every library found"

"$here/calistir.sh" "$work/root/usr/bin/corvalis-player" "$appid"
