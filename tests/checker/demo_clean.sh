#!/usr/bin/env bash
# The demo menu in examples/, laid out as the build lays it out, checks clean.
#   demo_clean.sh LORVCHECK [WRAPPER...]   e.g. demo_clean.sh build/native/checker/lorvcheck
set -euo pipefail
repo=$(cd "$(dirname "$0")/../.." && pwd)
lorvcheck=$1
shift
disc=$(mktemp -d)
trap 'rm -rf "$disc"' EXIT
mkdir -p "$disc/Lorvane"
cp -r "$repo/examples/." "$disc/Lorvane/"
rm -f "$disc/Lorvane/.gitattributes"
python3 "$repo/scripts/make_examples.py" "$disc/Lorvane" >/dev/null
# The release's autorun.inf names the programs the build adds beside the menu;
# an autorun.inf without them stands for it here.
printf '[autorun]\r\nlabel=Harbour Lights Demo CD\r\n' > "$disc/autorun.inf"
cd "$disc"
out=$("$@" "$lorvcheck" --root . Lorvane | tr -d '\r')
echo "$out"
[ "$out" = "lorvcheck: 2 menus checked: 0 errors, 0 warnings, 0 notes" ]
