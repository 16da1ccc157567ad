#!/usr/bin/env bash
# Makes a CD of the demo disc for tests/wine/pack_cd_test.cpp, then runs it:
# (and a copy of the release folder to double-click lorvpack.exe in):
# the release folder with a test menu, packed by lorvpack.exe, read back from
# the image's Joliet tree by bsdtar (as Windows reads a CD), and given the drive
# letter X: of type CD-ROM in the prefix.
#   cd_drive.sh COMMAND...   COMMAND runs the test program (wine-run.sh wine ...)
# LORV_RELEASE (the release folder), LORV_LORVPACK (lorvpack.exe), LORV_RECORDER
# (recorder.exe) and LORV_WINEPREFIX say where things are.
set -euo pipefail
repo=$(cd "$(dirname "$0")/../.." && pwd)
run="$repo/scripts/wine-run.sh"
work=$(mktemp -d)
link="$LORV_WINEPREFIX/dosdevices/x:"
cleanup() {
  rm -f "$link"
  chmod -R u+w "$work" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

cp -r "$LORV_RELEASE" "$work/disc"
rm -f "$work/disc/autorun.inf"   # lorvpack writes one
mkdir -p "$work/disc/Lorvane/tools" "$work/disc/setup"
cp "$LORV_RECORDER" "$work/disc/Lorvane/tools/recorder.exe"
cp "$LORV_RECORDER" "$work/disc/setup/recorder.exe"
printf '%s\r\n' "CD test menu" logo.bmp 4 0 "" "" \
  "&Tools" '%tools\recorder.exe' 25 "&Setup" '\setup\recorder.exe' 25 "&More..." lorvmore.ini 25 \
  "E&xit" "" 30 "" "" >"$work/disc/Lorvane/lorvane.ini"

winpath() { echo "Z:$(echo "$1" | tr / '\\')"; }
LORV_WINE_TIMEOUT=120 "$run" wine "$LORV_LORVPACK" "$(winpath "$work/disc")" --iso "$(winpath "$work/disc.iso")" \
  >"$work/pack.log" 2>&1 || { cat "$work/pack.log"; exit 1; }
mkdir "$work/cd"
bsdtar --options '!rockridge' -xf "$work/disc.iso" -C "$work/cd"

# A copy of the release folder for lorvpack.exe double-clicked in it.
cp -r "$LORV_RELEASE" "$work/gui"
export LORV_GUI_DISC="$(winpath "$work/gui")" LORV_GUI_IMAGE="$(winpath "$work/gui.iso")"

ln -sfn "$work/cd" "$link"
# A new wineserver reads the drive's type; wine-run.sh stops its own at each end.
LORV_WINE_TIMEOUT=60 "$run" wine reg add 'HKLM\Software\Wine\Drives' /v x: /t REG_SZ /d cdrom /f >/dev/null
LORV_CD_DRIVE=X: "$@"
