#!/usr/bin/env bash
# The performance and footprint benchmark: builds the release programs and the
# benchmark (build/bench-win32, build/bench-native), runs them under Wine on a
# private Xvfb, prints the table and writes it to build/bench/results.md.
#
#   scripts/bench.sh [--runs N] [--steps N] [--smoke]
#
# --runs: start-ups of each program and of the reference, alternating (default 15).
# --steps: scroll-bar steps per scroll bar (default 200).
# --smoke: two runs and a few steps, to check that everything works (under a minute
#          once built); its table goes to build/bench/smoke/results.md instead.
# Not part of scripts/test.sh: its figures mean something only on a quiet machine.
set -euo pipefail
repo=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$repo"

runs=15
steps=200
smoke=
while [ $# -gt 0 ]; do
  case $1 in
    --runs) runs=$2; shift 2 ;;
    --steps) steps=$2; shift 2 ;;
    --smoke) runs=2; steps=6; smoke=1; shift ;;
    *) echo "usage: $0 [--runs N] [--steps N] [--smoke]" >&2; exit 2 ;;
  esac
done

jobs=$(nproc)
out=$repo/build/bench${smoke:+/smoke}
native=$repo/build/bench-native
win=$repo/build/bench-win32
mkdir -p "$out"

[ -n "${LORV_SETUP_DONE:-}" ] || bash scripts/setup.sh

echo "== build"
cmake -S . -B "$native" -DCMAKE_BUILD_TYPE=Release -DLORV_BENCH=ON >/dev/null
cmake --build "$native" -j"$jobs" --target bench_core >/dev/null
cmake -S . -B "$win" -DCMAKE_TOOLCHAIN_FILE="$repo/cmake/mingw-i686.cmake" \
  -DCMAKE_BUILD_TYPE=Release -DLORV_BENCH=ON >/dev/null
cmake --build "$win" -j"$jobs" --target lorvane lorvedit bench_reference bench_reference_stamped \
  bench_floor bench_phases_lorvane bench_phases_lorvedit bench_driver >/dev/null

lorvane=$win/win32/lorvane.exe
lorvedit=$win/win32/lorvedit.exe
reference=$win/bench/bench_reference.exe

# Two menu folders: the demo CD as scripts/demo.sh lays it out, and the same
# logo and sounds under a 20-button menu. Each holds its own copies of the
# programs, since both look for their files beside themselves.
echo "== menus"
run=$out/run
rm -rf "$run"
mkdir -p "$run/demo"
cp -r examples/. "$run/demo/"
rm -f "$run/demo/.gitattributes"
python3 scripts/make_examples.py "$run/demo" >/dev/null
logo=$(sed -n 2p "$run/demo/lorvane.ini" | tr -d '\r')
python3 bench/make_menus.py "$run/twenty" --buttons 20 --logo "$run/demo/$logo"
cp "$run"/demo/*.wav "$run/twenty/" 2>/dev/null || true
# The editor's first-use flag, so no notice comes up in front of its windows.
cp "$run/twenty/Lorvedit.ini" "$run/demo/"
for d in demo twenty; do
  cp "$lorvane" "$lorvedit" "$reference" "$win"/bench/bench_reference_stamped.exe "$win"/bench/bench_floor.exe \
    "$win"/bench/bench_phases_lorvane.exe "$win"/bench/bench_phases_lorvedit.exe "$run/$d/"
done
demo_buttons=$(python3 bench/make_menus.py --count "$run/demo/lorvane.ini")

echo "== wine: $runs runs of each start-up, $steps steps per scroll bar"
driver=$win/bench/bench_driver.exe
tsv=$out/driver.tsv
LORV_WINEPREFIX=$repo/build/bench/wine-prefix LORV_WINE_TIMEOUT=3600 scripts/wine-run.sh bash -c '
  set -e
  driver=$1 run=$2 runs=$3 steps=$4 demo_buttons=$5
  start() {  # label kind exe folder buttons reference [arguments]
    wine "$driver" startup --label="$1" --kind="$2" --exe="$run/$4/$3" --dir="$run/$4" \
      --buttons="$5" --reference="$run/$4/$6" --runs="$runs" --args="${7:-}"
  }
  start launcher-demo launcher lorvane.exe demo "$demo_buttons" bench_reference.exe
  start launcher-20 launcher lorvane.exe twenty 20 bench_reference.exe
  start editor-demo editor lorvedit.exe demo "$demo_buttons" bench_reference.exe
  start editor-20 editor lorvedit.exe twenty 20 bench_reference.exe
  # The same window-system work in plain Win32: what Wine charges for it.
  start floor-launcher-demo launcher bench_floor.exe demo "$demo_buttons" bench_reference.exe \
    "launcher $demo_buttons"
  start floor-launcher-20 launcher bench_floor.exe twenty 20 bench_reference.exe "launcher 20"
  start floor-editor-demo editor bench_floor.exe demo "$demo_buttons" bench_reference.exe \
    "editor $demo_buttons"
  start floor-editor-20 editor bench_floor.exe twenty 20 bench_reference.exe "editor 20"
  wine "$driver" scroll --label=editor-20 --exe="$run/twenty/lorvedit.exe" --dir="$run/twenty" \
    --buttons=20 --steps="$steps"
  wine "$driver" scroll --label=floor-editor-20 --exe="$run/twenty/bench_floor.exe" --args="editor 20" \
    --dir="$run/twenty" --buttons=20 --steps="$steps"
  # Instrumented builds: where the time goes.
  start phases-launcher-20 launcher bench_phases_lorvane.exe twenty 20 bench_reference_stamped.exe
  start phases-editor-20 editor bench_phases_lorvedit.exe twenty 20 bench_reference_stamped.exe
  wine "$driver" scroll --label=phases-editor-20 --exe="$run/twenty/bench_phases_lorvedit.exe" \
    --dir="$run/twenty" --buttons=20 --steps="$(( steps < 50 ? steps : 50 ))"
' bench "$driver" "$run" "$runs" "$steps" "$demo_buttons" >"$tsv"

echo "== native"
min_time=0.5
[ -n "$smoke" ] && min_time=0.01
"$native/bench/bench_core" --benchmark_format=json --benchmark_min_time="$min_time" \
  --benchmark_out="$out/core.json" --benchmark_out_format=json >/dev/null

imports=()
for exe in "$lorvane" "$lorvedit" "$reference"; do
  name=$(basename "$exe" .exe)
  i686-w64-mingw32-objdump -p "$exe" | awk '/DLL Name:/ {print $3}' >"$out/$name.imports"
  imports+=(--imports "$name=$out/$name.imports")
done

{
  commit=$(git rev-parse --short HEAD 2>/dev/null || echo '?')
  git diff --quiet HEAD 2>/dev/null || commit="$commit with uncommitted changes"
  echo "Run $(date -u '+%Y-%m-%d %H:%M UTC') on commit $commit:" \
       "\`scripts/bench.sh --runs $runs --steps $steps\`."
  echo
  echo '```'
  lscpu | head -n 15
  wine --version
  echo '```'
} >"$out/meta.txt"

python3 bench/report.py --driver "$tsv" --core "$out/core.json" --meta "$out/meta.txt" \
  --exe "lorvane=$lorvane" --exe "lorvedit=$lorvedit" --exe "bench_reference=$reference" \
  "${imports[@]}" --demo-buttons "$demo_buttons" >"$out/results.md"
cat "$out/results.md"
echo "bench: table written to $out/results.md"
