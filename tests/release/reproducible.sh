#!/usr/bin/env bash
# The same sources give the same release folder, byte for byte and date for
# date, built in two folders of different names and depths, at two times, under
# another user name, home, time zone, locale and umask.
#
#   reproducible.sh SOURCE_DIR [JOBS]
set -euo pipefail
src=$(cd "$1" && pwd)
jobs=${2:-4}
work=$(mktemp -d /tmp/lorv-repro.XXXXXX)
trap 'rm -rf "$work"' EXIT

# The commit's time, as a release build takes it; a fixed one outside git.
epoch=$(git -C "$src" log -1 --format=%ct 2>/dev/null || echo 1700000000)

copy() {  # the files git knows or would take, as they stand in the tree
  mkdir -p "$1"
  (cd "$src" && git ls-files -z -c -o --exclude-standard 2>/dev/null || find . -path ./build -prune -o -type f -print0) |
    (cd "$src" && xargs -0 cp --parents -t "$1")
}

build() {  # tree, then the environment it builds in
  local tree=$1
  shift
  env -i PATH="$PATH" SOURCE_DATE_EPOCH="$epoch" "$@" bash -c '
    cmake -S "$0/src" -B "$0/build" -DCMAKE_TOOLCHAIN_FILE="$0/src/cmake/mingw-i686.cmake" >"$0/configure.log" 2>&1 &&
    nice -n 5 cmake --build "$0/build" --target release -j"$1" >"$0/build.log" 2>&1' "$tree" "$jobs" ||
    { tail -n 30 "$tree"/*.log; exit 1; }
}

first=$work/a
second=$work/another/folder/deeper/down
copy "$first/src"
copy "$second/src"
build "$first" HOME=/root USER=root TZ=UTC LC_ALL=C.UTF-8
sleep 2
(umask 002 && build "$second" HOME="$work" USER=someone LOGNAME=someone TZ=Pacific/Kiritimati LC_ALL=en_US.UTF-8)

listing() { (cd "$1/build/release" && find . -printf '%p %s %m %T@\n' | sort); }
if ! diff <(listing "$first") <(listing "$second"); then
  echo "the two release folders differ in their files, sizes, modes or dates" >&2
  exit 1
fi
if ! diff -r "$first/build/release" "$second/build/release"; then
  echo "the two release folders differ in their bytes" >&2
  exit 1
fi
# Nothing of the machine's folders in the programs.
if grep -rl -e "$work" -e "$src" "$first/build/release"; then
  echo "a build folder's path is in the release" >&2
  exit 1
fi
echo "reproducible: $(find "$first/build/release" -type f | wc -l) files, the same in both builds"
