#!/usr/bin/env bash
# Runs one command under Wine on a private Xvfb and returns its exit code.
#
#   scripts/wine-run.sh wine build/win32/tests/wine/lorv_wine_tests.exe --lorvane=...
#   scripts/wine-run.sh --template    # only make the template, if it is not there
#
# The prefix (LORV_WINEPREFIX, default build/wine-prefix) is a copy of one
# template (LORV_WINE_TEMPLATE, default build/wine-template), made the first time
# it is needed and kept: Wine's programs and libraries are hard links into the
# template, the registry and settings files of the prefix's own. Runs in prefixes
# of their own go side by side; one run at a time holds a prefix, because the run
# ends by stopping its wineserver.
# During the run drive R: is an empty scratch folder, so a program can be started
# from the root of a drive: LORV_ROOT_DRIVE ("R:") and LORV_ROOT_DRIVE_DIR (its
# Unix path) say where. LORV_WINE_TIMEOUT (seconds, default 600, 0 for none) bounds
# the command.
# LORV_WINE_LOCALE (default en_US.UTF-8) is the Unix locale Wine runs in, whatever
# the caller's: Wine takes its code pages from it, and without UTF-8 it cannot
# make a file whose name goes beyond ASCII. scripts/setup.sh makes the locales.
# LORV_USE_DISPLAY=1 runs on the $DISPLAY already there instead of a private Xvfb.
# LORV_WINE_DPI (default 96) is the display's DPI for the run: the prefix's
# LogPixels, and a private Xvfb screen of 1024 x 768 pixels at that scale, which
# the programs see as one Wine desktop of that size.
set -euo pipefail

if [ $# -eq 0 ]; then
  echo "usage: $0 command [args...] | --template" >&2
  exit 2
fi
only_template=
[ "$1" = --template ] && only_template=1

repo=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
export WINEPREFIX=${LORV_WINEPREFIX:-$repo/build/wine-prefix}
template=${LORV_WINE_TEMPLATE:-$repo/build/wine-template}
export WINEARCH=win32
export WINEDEBUG=-all
export WINEDLLOVERRIDES="winemenubuilder.exe=d;mscoree=;mshtml="
# No sound card (CI, containers): keep ALSA from filling the log with its complaints.
[ -e /dev/snd ] || WINEDLLOVERRIDES+=";winealsa.drv=d"
# Wine names the prefix's user folder after the user: the same with a login
# environment or without one (env -i leaves PATH and HOME).
export HOME=${HOME:-$(getent passwd "$(id -u)" | cut -d: -f6)}
export USER=${USER:-$(id -un)}
export LOGNAME=${LOGNAME:-$USER}

locale_name=${LORV_WINE_LOCALE:-en_US.UTF-8}
if [ "$(LC_ALL=$locale_name locale charmap 2>/dev/null)" != UTF-8 ]; then
  echo "wine-run: the locale $locale_name is not installed; run scripts/setup.sh" >&2
  exit 2
fi
unset LANGUAGE
export LC_ALL=$locale_name LANG=$locale_name

# Below the 900 s CTest allows a suite, so this script, not CTest, stops a hung run and cleans up.
timeout_s=${LORV_WINE_TIMEOUT:-600}
dpi=${LORV_WINE_DPI:-96}
case $dpi in
  '' | *[!0-9]*) echo "wine-run: LORV_WINE_DPI must be a number of dots per inch" >&2; exit 2 ;;
esac
screen="$(( (1024 * dpi + 48) / 96 ))x$(( (768 * dpi + 48) / 96 ))"

mkdir -p "$(dirname "$WINEPREFIX")" "$(dirname "$template")"
[ -n "$only_template" ] && WINEPREFIX=$template
exec 8>"$WINEPREFIX.lock"
if [ -z "$only_template" ] && ! flock -w 900 8; then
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
  Xvfb -displayfd 9 -screen 0 "${screen}x24" -nolisten tcp -noreset \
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
# Nothing started here inherits a lock: a lingering process must not hold it.
quiet() { "$@" >/dev/null 2>&1 7>&- 8>&-; }

# Windows draws a letter its font lacks from a linked font (Tahoma links to the
# CJK faces); Wine does too, once told which. Greek from DejaVu Sans, Japanese
# from VL Gothic under either of the names Debian gives its file. Text boxes draw
# through Uniscribe, which falls back to Windows' CJK faces by name. Wine writes
# its own links again whenever the locale changes (the Unicode suites run under
# three), so they are set again for each new locale, in one start of regedit.
font_links_reg='
import sys
def multi(*items):
    data = "".join(i + "\0" for i in items) + "\0"
    return "hex(7):" + ",".join("%02x" % b for b in data.encode("utf-16-le"))
cjk = ["VL-Gothic-Regular.ttf,VL Gothic", "fonts-japanese-gothic.ttf,VL Gothic"]
lines = ["Windows Registry Editor Version 5.00", "",
         r"[HKEY_LOCAL_MACHINE\Software\Microsoft\Windows NT\CurrentVersion\FontLink\SystemLink]"]
for face in ["Tahoma", "MS Shell Dlg", "MS Sans Serif", "Microsoft Sans Serif"]:
    lines.append("\"%s\"=%s" % (face, multi("DejaVuSans.ttf,DejaVu Sans", *cjk)))
lines.append("\"MS UI Gothic\"=%s" % multi("DejaVuSans.ttf,DejaVu Sans"))
lines += ["", r"[HKEY_CURRENT_USER\Software\Wine\Fonts\Replacements]"]
for face in ["MS UI Gothic", "MS Gothic", "MS PGothic", "Meiryo", "Meiryo UI", "Yu Gothic UI", "SimSun",
             "Microsoft YaHei", "Microsoft YaHei UI", "Microsoft JhengHei", "Microsoft JhengHei UI", "PMingLiU"]:
    lines.append("\"%s\"=\"VL Gothic\"" % face)
# As Windows writes a .reg file: UTF-16 with its byte order mark.
open(sys.argv[1], "wb").write(("\ufeff" + "\r\n".join(lines) + "\r\n").encode("utf-16-le"))
'
set_font_links() {  # for the locale in effect, in $WINEPREFIX
  python3 -c "$font_links_reg" "$work/links.reg"
  local reg="Z:$work/links.reg"
  quiet wine regedit /S "${reg//\//\\}"
  quiet wineserver -w
  echo "$LC_ALL" >"$WINEPREFIX/.lorv-font-links"
}

# The template, set up once for the tests. Made again when Wine changes (an
# update would rewrite its libraries in place, through every prefix's links)
# or when what is done to it below changes (then raise the number).
recipe="$(wine --version 2>/dev/null) $(stat -c %Y /usr/share/wine/wine.inf 2>/dev/null) setup-4"
exec 7>"$template.lock"
flock 7
if [ "$(cat "$template/.lorv-template" 2>/dev/null)" != "$recipe" ]; then
  rm -rf "$template"
  (
    export WINEPREFIX=$template LC_ALL=en_US.UTF-8 LANG=en_US.UTF-8
    quiet wineboot -i
    # No window manager: unmanaged windows sit where Win32 puts them and do not
    # stall 2 s on every hide; a crash ends the process instead of opening winedbg.
    quiet wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f
    quiet wine reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f
    # One Wine desktop the size of the screen, so activation stays Wine's own. On
    # the bare screen each activation also moves X's input focus, and X's answer
    # comes back later: the window it left is sent WM_CANCELMODE then, which
    # closes a pop-up menu opened on that window in the meantime.
    quiet wine reg add 'HKCU\Software\Wine\Explorer' /v Desktop /d Default /f
    quiet wine reg add 'HKCU\Software\Wine\Explorer\Desktops' /v Default /d 1024x768 /f
    # Wine's own faces (fonts-wine) stand in for MS Sans Serif and Tahoma, so text has
    # the metrics the windows were designed for; Wine does not look for them itself.
    if [ -d /usr/share/wine/fonts ]; then
      mkdir -p "$WINEPREFIX/drive_c/windows/Fonts"
      ln -sf /usr/share/wine/fonts/*.[tf][to][fn] "$WINEPREFIX/drive_c/windows/Fonts/" 2>/dev/null || true
    fi
    set_font_links
    quiet wineserver -k || true
    quiet wineserver -w
  )
  rm -f "$template/wineserver"
  echo "$recipe $(date +%s.%N)" >"$template/.lorv-made"
  echo "$recipe" >"$template/.lorv-template"
fi
[ -n "$only_template" ] && { wine_started=; exit 0; }
made=$(cat "$template/.lorv-made")
if [ "$(cat "$WINEPREFIX/.lorv-made" 2>/dev/null)" != "$made" ]; then
  # Programs and libraries are only ever read: one copy on the disk serves every
  # prefix. What Wine writes (the registry, settings) is the prefix's own.
  rm -rf "$WINEPREFIX" "$WINEPREFIX.new"
  # (A prefix on another file system than the template's takes a full copy.)
  cp -al "$template" "$WINEPREFIX.new" 2>/dev/null || { rm -rf "$WINEPREFIX.new"; cp -a "$template" "$WINEPREFIX.new"; }
  find "$WINEPREFIX.new" -type f ! \( -iname '*.dll' -o -iname '*.exe' -o -iname '*.nls' -o -iname '*.sys' \
      -o -iname '*.drv' -o -iname '*.vxd' -o -iname '*.ocx' -o -iname '*.cpl' -o -iname '*.acm' \
      -o -iname '*.tlb' -o -iname '*.ax' -o -iname '*.com' -o -iname '*.ds' -o -iname '*.mod' \
      -o -iname '*.msstyles' -o -iname '*.icm' \) \
    -exec sh -c 'for f; do cp -p "$f" "$f.own" && mv -f "$f.own" "$f"; done' own {} +
  rm -f "$WINEPREFIX.new/.lorv-template"
  mv "$WINEPREFIX.new" "$WINEPREFIX"
fi
exec 7>&-

# Every program reads LogPixels when it starts; the wineserver and the desktop
# that the change ran in go, so nothing of the old DPI is left behind.
if [ "$(cat "$WINEPREFIX/.lorv-dpi" 2>/dev/null || echo 96)" != "$dpi" ]; then
  quiet wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$dpi" /f
  quiet wine reg add 'HKCU\Software\Wine\Explorer\Desktops' /v Default /d "$screen" /f
  wineserver -k 2>/dev/null || true
  quiet wineserver -w
  echo "$dpi" >"$WINEPREFIX/.lorv-dpi"
fi

if [ "$(cat "$WINEPREFIX/.lorv-font-links" 2>/dev/null)" != "$LC_ALL" ]; then
  set_font_links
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
