#!/usr/bin/env bash
# Builds both programs, lays out a demo CD in build/demo (with the editor and its
# readme beside the launcher) and runs the launcher under Wine.
# With a DISPLAY the menu opens there and the script waits until it is closed.
# Without one it runs on a private Xvfb, saves a screenshot and stops.
set -euo pipefail
repo=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$repo"

bash scripts/setup.sh
cmake -S . -B build/win32 -DCMAKE_TOOLCHAIN_FILE="$repo/cmake/mingw-i686.cmake" -DCMAKE_BUILD_TYPE=Release
cmake --build build/win32 -j"$(nproc)" --target lorvane lorvedit

demo=$repo/build/demo
rm -rf "$demo"
mkdir -p "$demo"
cp build/win32/win32/lorvane.exe build/win32/win32/lorvedit.exe editor/lorvread.txt "$demo/"
cp -r examples/. "$demo/"
rm -f "$demo/.gitattributes"
python3 scripts/make_examples.py "$demo"

if [ -n "${DISPLAY:-}" ]; then
  echo "demo: running $demo/lorvane.exe on $DISPLAY; close the menu to end"
  LORV_USE_DISPLAY=1 LORV_WINE_TIMEOUT=0 scripts/wine-run.sh bash -c 'cd "$1" && wine lorvane.exe' demo "$demo"
  exit
fi

shot=$demo/screenshot.png
caption=$(head -n 1 "$demo/lorvane.ini" | tr -d '\r')
# Inside wine-run.sh: start the menu, wait for its window, photograph the screen.
LORV_WINE_TIMEOUT=120 scripts/wine-run.sh bash -c '
  cd "$1"
  wine lorvane.exe &
  pid=$!
  for _ in $(seq 300); do
    xdotool search --name "^$2\$" >/dev/null 2>&1 && break
    if ! kill -0 "$pid" 2>/dev/null; then
      echo "demo: lorvane.exe ended before its window came up" >&2
      exit 1
    fi
    sleep 0.05
  done
  xdotool search --name "^$2\$" >/dev/null 2>&1 || { echo "demo: no menu window" >&2; exit 1; }
  sleep 0.5  # let the logo and the buttons paint
  import -window root "$3"
  kill "$pid"
' demo "$demo" "$caption" "$shot"
echo "demo: screenshot saved to $shot"
