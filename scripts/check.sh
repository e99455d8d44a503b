#!/usr/bin/env bash
# The tree's habits, checked in seconds: every C++ file is formatted by the root .clang-format; the app reads
# the time and starts timers only through the clock service, logging categories are declared only in the two
# logging headers, views take their colours and scale factor from the theme; and (given a build directory) the
# QML views pass qmllint. Fails on the first kind of fault found, naming the files.
# Usage: scripts/check.sh [format] [habits] [lint]   (all when none is named; BUILD_DIR as for build.sh)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build}
checks=("$@")
((${#checks[@]})) || checks=(format habits lint)

# Prints the lines of tracked (or new, not ignored) files under $1 matching the extended regular expression $2,
# restricted to the file patterns after it; true when there are any.
found() {
  local dir=$1 pattern=$2
  shift 2
  local files=()
  mapfile -d '' files < <(git -C "$root" ls-files -z --cached --others --exclude-standard -- "${@/#/$dir/}" 2>/dev/null ||
    (cd "$root" && find "$dir" -type f -print0))
  ((${#files[@]})) || return 1
  (cd "$root" && grep -nE "$pattern" -- "${files[@]}")
}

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
  habits)
    if found src/app 'QDateTime::current|QDate::currentDate|QTime::currentTime|QTimer|QElapsedTimer|QDeadlineTimer|system_clock|steady_clock|startTimer\(' '*.cpp' '*.h'; then
      echo "check: the app reads the time or starts a timer itself (above); use the clock service, hizmetler().clock" >&2
      exit 1
    fi
    if found src 'Q_(DECLARE_)?LOGGING_CATEGORY' '*.cpp' '*.h' | grep -vE '^src/(app/kabuk/gunluk|platform/logging)\.(h|cpp):'; then
      echo "check: a logging category declared outside src/app/kabuk/gunluk.h and src/platform/logging.h (above)" >&2
      exit 1
    fi
    if found src/app '"#[0-9a-fA-F]{3,8}"|Qt\.(rgba|rgb|hsla|hsva|hsl|hsv)\(|"(white|black|red|green|blue|yellow|orange|gr[ae]y|lightgr[ae]y|darkgr[ae]y|silver|purple|violet|cyan|magenta)"' '*.qml' | grep -v '^src/app/tema/'; then
      echo "check: a view names a colour of its own (above); use a Tema role, or Tema.saydam(role, opacity) for a shade" >&2
      exit 1
    fi
    if found src/app '/ *1280' '*.qml'; then
      echo "check: a view computes its own scale factor (above); use the base's s (olcekEnAz/olcekEnCok) or Tema.olcek" >&2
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
    echo "check: unknown check $check (format, habits, lint)" >&2
    exit 2
    ;;
  esac
done
