#!/usr/bin/env bash
# Runs one command under Wine on a private Xvfb and returns its exit code.
#
#   scripts/wine-run.sh wine build/win32/tests/wine/lorv_wine_tests.exe --lorvane=...
#
# The prefix (LORV_WINEPREFIX, default build/wine-prefix) is made once and reused;
# one run at a time holds it, because the run ends by stopping its wineserver.
# During the run drive R: is an empty scratch folder, so a program can be started
# from the root of a drive: LORV_ROOT_DRIVE ("R:") and LORV_ROOT_DRIVE_DIR (its
# Unix path) say where. LORV_WINE_TIMEOUT (seconds, default 600, 0 for none) bounds
# the command.
# LORV_USE_DISPLAY=1 runs on the $DISPLAY already there instead of a private Xvfb.
# LORV_WINE_DPI (default 96) is the display's DPI for the run: the prefix's
# LogPixels, and a private Xvfb screen of 1024 x 768 pixels at that scale.
set -euo pipefail

if [ $# -eq 0 ]; then
  echo "usage: $0 command [args...]" >&2
  exit 2
fi

repo=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
export WINEPREFIX=${LORV_WINEPREFIX:-$repo/build/wine-prefix}
export WINEARCH=win32
export WINEDEBUG=-all
export WINEDLLOVERRIDES="winemenubuilder.exe=d;mscoree=;mshtml="
# No sound card (CI, containers): keep ALSA from filling the log with its complaints.
[ -e /dev/snd ] || WINEDLLOVERRIDES+=";winealsa.drv=d"
export HOME=${HOME:-$(getent passwd "$(id -u)" | cut -d: -f6)}
# Below the 900 s CTest allows a suite, so this script, not CTest, stops a hung run and cleans up.
timeout_s=${LORV_WINE_TIMEOUT:-600}
dpi=${LORV_WINE_DPI:-96}
case $dpi in
  '' | *[!0-9]*) echo "wine-run: LORV_WINE_DPI must be a number of dots per inch" >&2; exit 2 ;;
esac

mkdir -p "$(dirname "$WINEPREFIX")"
exec 8>"$WINEPREFIX.lock"
if ! flock -w 900 8; then
  echo "wine-run: $WINEPREFIX is held by another run" >&2
  exit 1
fi

work=$(mktemp -d /tmp/lorv-wine-run.XXXXXX)
xvfb_pid=
wine_started=

cleanup() {
  set +e
  if [ -n "$wine_started" ]; then
    wineserver -k 2>/dev/null
    timeout 20 wineserver -w 2>/dev/null
    rm -f "$WINEPREFIX/dosdevices/r:"
  fi
  if [ -n "$xvfb_pid" ]; then
    kill "$xvfb_pid" 2>/dev/null
    wait "$xvfb_pid" 2>/dev/null
  fi
  rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM HUP

if [ "${LORV_USE_DISPLAY:-}" != 1 ] || [ -z "${DISPLAY:-}" ]; then
  # Xvfb picks a free display and writes its number once it accepts clients.
  Xvfb -displayfd 9 -screen 0 "$(( (1024 * dpi + 48) / 96 ))x$(( (768 * dpi + 48) / 96 ))x24" -nolisten tcp -noreset \
    9>"$work/display" >"$work/xvfb.log" 2>&1 8>&- &
  xvfb_pid=$!
  for _ in $(seq 200); do
    [ -s "$work/display" ] && break
    if ! kill -0 "$xvfb_pid" 2>/dev/null; then
      echo "wine-run: Xvfb did not start:" >&2
      cat "$work/xvfb.log" >&2
      exit 1
    fi
    sleep 0.05
  done
  if [ ! -s "$work/display" ]; then
    echo "wine-run: Xvfb gave no display within 10 s" >&2
    exit 1
  fi
  export DISPLAY=":$(head -n 1 "$work/display")"
fi

wine_started=1
stamp="$WINEPREFIX/.lorv-ready"
# Nothing started below inherits the lock: a lingering process must not hold it.
if [ ! -f "$stamp" ]; then
  wineboot -i >/dev/null 2>&1 8>&-
  # No window manager: unmanaged windows sit where Win32 puts them and do not
  # stall 2 s on every hide; a crash ends the process instead of opening winedbg.
  wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null 2>&1 8>&-
  wine reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f \
    >/dev/null 2>&1 8>&-
  wineserver -w
  touch "$stamp"
fi

# Every program reads LogPixels when it starts; the wineserver and the desktop
# that the change ran in go, so nothing of the old DPI is left behind.
if [ "$(cat "$WINEPREFIX/.lorv-dpi" 2>/dev/null || echo 96)" != "$dpi" ]; then
  wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$dpi" /f >/dev/null 2>&1 8>&-
  wineserver -k 2>/dev/null || true
  wineserver -w
  echo "$dpi" >"$WINEPREFIX/.lorv-dpi"
fi

# Wine's own faces (fonts-wine) stand in for MS Sans Serif and Tahoma, so text has
# the metrics the windows were designed for; Wine does not look for them itself.
if [ -d /usr/share/wine/fonts ]; then
  mkdir -p "$WINEPREFIX/drive_c/windows/Fonts"
  ln -sf /usr/share/wine/fonts/*.[tf][to][fn] "$WINEPREFIX/drive_c/windows/Fonts/" 2>/dev/null || true
fi

# Windows draws a letter its font lacks from a linked font (Tahoma links to the
# CJK faces); Wine does too, once told which. Greek from DejaVu Sans, Japanese
# from VL Gothic under either of the names Debian gives its file. Wine writes
# its own links again whenever the locale changes (the Unicode suites run under
# three), so they are set again for each new locale.
links="$WINEPREFIX/.lorv-font-links"
locale_now="${LC_ALL:-${LC_CTYPE:-${LANG:-C}}}"
if [ "$(cat "$links" 2>/dev/null)" != "$locale_now" ]; then
  key='HKLM\Software\Microsoft\Windows NT\CurrentVersion\FontLink\SystemLink'
  cjk='VL-Gothic-Regular.ttf,VL Gothic\0fonts-japanese-gothic.ttf,VL Gothic'
  for face in Tahoma "MS Shell Dlg" "MS Sans Serif" "Microsoft Sans Serif"; do
    wine reg add "$key" /v "$face" /t REG_MULTI_SZ /d "DejaVuSans.ttf,DejaVu Sans\0$cjk" /f >/dev/null 2>&1 8>&-
  done
  wine reg add "$key" /v "MS UI Gothic" /t REG_MULTI_SZ /d "DejaVuSans.ttf,DejaVu Sans" /f >/dev/null 2>&1 8>&-
  # Text boxes draw through Uniscribe, which falls back to Windows' CJK faces by name.
  for face in "MS UI Gothic" "MS Gothic" "MS PGothic" "Meiryo" "Meiryo UI" "Yu Gothic UI" "SimSun" \
              "Microsoft YaHei" "Microsoft YaHei UI" "Microsoft JhengHei" "Microsoft JhengHei UI" "PMingLiU"; do
    wine reg add 'HKCU\Software\Wine\Fonts\Replacements' /v "$face" /d "VL Gothic" /f >/dev/null 2>&1 8>&-
  done
  wineserver -w
  echo "$locale_now" >"$links"
fi

mkdir "$work/drive"
ln -sfn "$work/drive" "$WINEPREFIX/dosdevices/r:"
export LORV_ROOT_DRIVE="R:"
export LORV_ROOT_DRIVE_DIR="$work/drive"

set +e
timeout -k 10 "$timeout_s" "$@" 8>&-
rc=$?
set -e
[ "$rc" -eq 124 ] && echo "wine-run: command timed out after ${timeout_s} s" >&2
exit "$rc"
