#!/usr/bin/env bash
# The tree's habits, checked in seconds: every C++ file is formatted by the root .clang-format, and (given a
# build directory) the QML views pass qmllint. Fails on the first kind of fault found, naming the files.
# Usage: scripts/check.sh [format] [lint]   (both when none is named; BUILD_DIR as for build.sh)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build}
checks=("$@")
((${#checks[@]})) || checks=(format lint)

sources() {
  if git -C "$root" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    # Tracked files and new ones that are not ignored.
    git -C "$root" ls-files -z --cached --others --exclude-standard -- '*.cpp' '*.h' '*.c'
  else
    (cd "$root" && find src tests bench fuzz tools \( -name '*.cpp' -o -name '*.h' -o -name '*.c' \) -print0)
  fi
}

for check in "${checks[@]}"; do
  case $check in
  format)
    # The formatter of Debian 12 (clang-format 14); other versions lay some constructs out differently.
    formatter=${CLANG_FORMAT:-clang-format}
    if ! (cd "$root" && sources | xargs -0 -r -n 25 -P "${JOBS:-3}" "$formatter" --dry-run -Werror); then
      echo "check: files above differ from .clang-format; run: clang-format -i FILE..." >&2
      exit 1
    fi
    ;;
  lint)
    # The module's own lint target knows the import paths and resources of the build.
    if ! cmake --build "$build" --target all_qmllint; then
      echo "check: qmllint found faults in the views (above)" >&2
      exit 1
    fi
    ;;
  *)
    echo "check: unknown check $check (format, lint)" >&2
    exit 2
    ;;
  esac
done
