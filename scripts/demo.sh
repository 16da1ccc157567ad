#!/usr/bin/env bash
# Builds the programs and the release folder, copies the release folder to
# build/demo (laid out as the root of a CD: autorun.inf and the Lorvane folder)
# and runs the launcher from build/demo/Lorvane under Wine.
#
#   scripts/demo.sh            the launcher on the demo menu
#   scripts/demo.sh --editor   the editor on the same menu, with the demo's fonts and prefix
#
# With a DISPLAY the program opens there and the script waits until it is closed.
# Without one it runs on a private Xvfb, saves a screenshot and stops.
set -euo pipefail
repo=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$repo"

program=lorvane.exe
case "${1:-}" in
  "") ;;
  --editor) program=lorvedit.exe ;;
  *) echo "usage: $0 [--editor]" >&2; exit 2 ;;
esac

bash scripts/setup.sh
cmake -S . -B build/win32 -DCMAKE_TOOLCHAIN_FILE="$repo/cmake/mingw-i686.cmake" -DCMAKE_BUILD_TYPE=Release
cmake --build build/win32 -j"$(nproc)" --target release

demo=$repo/build/demo
menu=$demo/Lorvane
rm -rf "$demo"
cp -r build/win32/release "$demo"

if [ -n "${DISPLAY:-}" ]; then
  echo "demo: running $menu/$program on $DISPLAY; close it to end"
  LORV_USE_DISPLAY=1 LORV_WINE_TIMEOUT=0 scripts/wine-run.sh bash -c 'cd "$1" && wine "$2"' demo "$menu" "$program"
  exit
fi

if [ "$program" = lorvane.exe ]; then
  title=$(head -n 1 "$menu/lorvane.ini" | tr -d '\r')
  shot=$demo/screenshot.png
else
  title="Lorvane Programmer"
  shot=$demo/editor-screenshot.png
fi
# Inside wine-run.sh: start the program, wait for its window, photograph the screen.
LORV_WINE_TIMEOUT=120 scripts/wine-run.sh bash -c '
  cd "$1"
  wine "$4" &
  pid=$!
  for _ in $(seq 300); do
    # The editor greets a first run with a notice; Enter answers it as a user would.
    xdotool search --onlyvisible --name "^Please Note\$" >/dev/null 2>&1 && xdotool key Return
    xdotool search --onlyvisible --name "^$2\$" >/dev/null 2>&1 && break
    if ! kill -0 "$pid" 2>/dev/null; then
      echo "demo: $4 ended before its window came up" >&2
      exit 1
    fi
    sleep 0.05
  done
  xdotool search --onlyvisible --name "^$2\$" >/dev/null 2>&1 || { echo "demo: no window \"$2\"" >&2; exit 1; }
  sleep 1  # let the window paint
  import -window root "$3"
  kill "$pid"
' demo "$menu" "$title" "$shot" "$program"
echo "demo: screenshot saved to $shot"
