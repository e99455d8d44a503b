#!/usr/bin/env bash
# Installs every Debian package the project needs to build, run and test, when it is missing.
set -euo pipefail
packages=(
  cmake ninja-build g++ pkg-config git clang-format
  qt6-base-dev qt6-base-dev-tools qt6-declarative-dev qt6-declarative-dev-tools
  qml6-module-qtqml qml6-module-qtqml-models qml6-module-qtquick qml6-module-qtquick-controls qml6-module-qtquick-templates
  qml6-module-qtquick-window qml6-module-qtquick-layouts qml6-module-qtqml-workerscript
  qml6-module-qttest qml6-module-qtquick-shapes qml6-module-qt5compat-graphicaleffects qt6-qpa-plugins libqt6opengl6-dev libqt6svg6
  qcoro-qt6-dev libmpv-dev libsimdjson-dev libcpp-httplib-dev qtkeychain-qt6-dev
  libgl-dev libgl1-mesa-dri libegl1 ffmpeg
  xvfb xauth xdotool imagemagick dbus dbus-x11 gnome-keyring libx11-dev jq curl
  fonts-dejavu-core fontconfig
  file dpkg-dev
)
# The desktop-integration checks: their tests are skipped with a message when these cannot be installed.
checkers=(desktop-file-utils appstream lintian)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  echo "setup: installing ${missing[*]}"
  sudo_cmd=""
  [[ $(id -u) -eq 0 ]] || sudo_cmd="sudo"
  export DEBIAN_FRONTEND=noninteractive
  $sudo_cmd apt-get update -qq
  $sudo_cmd apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
absent=()
for p in "${checkers[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || absent+=("$p")
done
if ((${#absent[@]})); then
  sudo_cmd=""
  [[ $(id -u) -eq 0 ]] || sudo_cmd="sudo"
  export DEBIAN_FRONTEND=noninteractive
  echo "setup: installing ${absent[*]}"
  { $sudo_cmd apt-get update -qq && $sudo_cmd apt-get install -y -qq --no-install-recommends "${absent[@]}"; } ||
    echo "setup: could not install ${absent[*]}; the tests that need them will be skipped" >&2
fi
