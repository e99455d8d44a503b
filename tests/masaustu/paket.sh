#!/usr/bin/env bash
# The Debian package: CPack builds it from the install rules; its dependencies come from the shared-library
# scan plus the QML modules the views import; lintian finds no error; unpacked, the program runs
# (calistir.sh). Prints the package's size and dependencies.
# Arguments: the build folder, the application id and the source folder.
set -euo pipefail
build=$1 appid=$2 src=$3
here=$(cd "$(dirname "$0")" && pwd)
for tool in dpkg-deb dpkg-shlibdeps file lintian; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed (scripts/setup.sh could not install it)"; exit 77; }
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cpack --config "$build/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1 || { cat "$work/cpack.log"; exit 1; }
deb=$(find "$work/out" -maxdepth 1 -name 'corvalis-player_*.deb' -print -quit)
[[ -n $deb ]] || { echo "no package made"; cat "$work/cpack.log"; exit 1; }
field() { dpkg-deb --field "$deb" "$1"; }
echo "package: $(basename "$deb"), $(stat -c %s "$deb") bytes; installed size $(field Installed-Size) KiB"
echo "Depends: $(field Depends)"
echo "Recommends: $(field Recommends)"

[[ $(field Package) == corvalis-player ]]
depends=$(field Depends)
# The package names alone, one a line (versions and alternatives dropped).
names=$(sed 's/ ([^)]*)//g; s/|/,/g' <<<"$depends" | tr ',' '\n' | sed 's/^ *//; s/ *$//')
# From the shared-library scan: the engine, Qt, the keyring, the JSON reader, the C++ runtime.
for lib in libmpv2 libqt6core6 libqt6quick6 libqt6dbus6 libqt6keychain1 libsimdjson14 libstdc++6; do
  grep -qxF "$lib" <<<"$names" || { echo "Depends lacks $lib (shlibdeps)"; exit 1; }
done
# Every QML module the views import comes from a package the program depends on.
imports=$(grep -rhoE '^import (Qt[A-Za-z0-9.]*)' "$src/src" --include='*.qml' | awk '{print $2}' | sort -u)
for module in $imports; do
  dir=$(qtpaths6 --query QT_INSTALL_QML 2>/dev/null || echo /usr/lib/x86_64-linux-gnu/qt6/qml)/${module//.//}
  owner=$(dpkg -S "$dir" 2>/dev/null | head -n1 | cut -d: -f1)
  [[ -n $owner ]] || { echo "no Debian package owns QML module $module ($dir)"; exit 1; }
  grep -qxF "$owner" <<<"$names" || { echo "Depends lacks $owner (QML module $module)"; exit 1; }
done
echo "QML modules covered: $(echo $imports)"

# No file of the build tree is referenced by the packaged program.
dpkg-deb -x "$deb" "$work/root"
if grep -rl "$build" "$work/root/usr/bin" "$work/root/usr/lib" 2>/dev/null; then
  echo "packaged files name the build folder (above)"
  exit 1
fi
lintian --fail-on error "$deb" | tee "$work/lintian.log"
echo "lintian: no error ($(grep -c '^W:' "$work/lintian.log" || true) warnings)"

"$here/calistir.sh" "$work/root/usr/bin/corvalis-player" "$appid"
