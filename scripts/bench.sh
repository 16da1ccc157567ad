#!/usr/bin/env bash
# The performance and footprint benchmark: builds the release programs and the
# benchmark (build/bench-win32, build/bench-native), runs them under Wine on a
# private Xvfb, prints the table and writes it to build/bench/results.md.
#
#   scripts/bench.sh [--runs N] [--steps N] [--rounds N] [--smoke]
#
# --runs: start-ups of each program, of its floor and of the reference, taking
#         turns (default 15).
# --steps: scroll-bar steps per scroll bar for the editor and for its floor, and
#          menu switches of the launcher and of its floor (default 200), in
#          --rounds blocks that take turns (default 10).
# --smoke: two runs and a few steps, to check that everything works (under a minute
#          once built); its table goes to build/bench/smoke/results.md instead.
# Not part of scripts/test.sh: its figures mean something only on a quiet machine.
set -euo pipefail
repo=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$repo"

runs=15
steps=200
rounds=10
smoke=
while [ $# -gt 0 ]; do
  case $1 in
    --runs) runs=$2; shift 2 ;;
    --steps) steps=$2; shift 2 ;;
    --rounds) rounds=$2; shift 2 ;;
    --smoke) runs=2; steps=6; rounds=1; smoke=1; shift ;;
    *) echo "usage: $0 [--runs N] [--steps N] [--rounds N] [--smoke]" >&2; exit 2 ;;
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
# A third: the same menu whose first button switches to a sub-menu of 19
# buttons, a pixel further apart, and back.
python3 bench/make_menus.py "$run/switch" --buttons 20 --logo "$run/demo/$logo" --sub lorvsub.ini
cp "$run"/demo/*.wav "$run/switch/" 2>/dev/null || true
# The editor's first-use flag, so no notice comes up in front of its windows.
cp "$run/twenty/Lorvedit.ini" "$run/demo/"
for d in demo twenty switch; do
  cp "$lorvane" "$lorvedit" "$reference" "$win"/bench/bench_reference_stamped.exe "$win"/bench/bench_floor.exe \
    "$win"/bench/bench_phases_lorvane.exe "$win"/bench/bench_phases_lorvedit.exe "$run/$d/"
done
demo_buttons=$(python3 bench/make_menus.py --count "$run/demo/lorvane.ini")

echo "== wine: $runs runs of each start-up, $steps steps per scroll bar"
driver=$win/bench/bench_driver.exe
tsv=$out/driver.tsv
LORV_WINEPREFIX=$repo/build/bench/wine-prefix LORV_WINE_TIMEOUT=3600 scripts/wine-run.sh bash -c '
  set -e
  driver=$1 run=$2 runs=$3 steps=$4 demo_buttons=$5 rounds=$6
  # Reference, program and floor (the same window work in plain Win32) take turns.
  start() {  # label kind exe folder buttons reference floor-arguments
    wine "$driver" startup --label="$1" --kind="$2" --exe="$run/$4/$3" --dir="$run/$4" \
      --buttons="$5" --reference="$run/$4/$6" --runs="$runs" \
      --floor="$run/$4/bench_floor.exe" --floor-args="$7"
  }
  start launcher-demo launcher lorvane.exe demo "$demo_buttons" bench_reference.exe "launcher $demo_buttons"
  start launcher-20 launcher lorvane.exe twenty 20 bench_reference.exe "launcher 20"
  start editor-demo editor lorvedit.exe demo "$demo_buttons" bench_reference.exe "editor $demo_buttons"
  start editor-20 editor lorvedit.exe twenty 20 bench_reference.exe "editor 20"
  # Scroll steps in rounds, the program, the floor and the instrumented editor
  # taking turns, so that the load of the machine falls on all three alike.
  per=$(( steps / rounds / 2 * 2 ))
  [ "$per" -ge 2 ] || per=2
  scroll() {  # label exe steps [arguments]
    wine "$driver" scroll --label="$1" --exe="$run/twenty/$2" --dir="$run/twenty" --buttons=20 \
      --steps="$3" --args="${4:-}"
  }
  # The whole preview painted again, no re-layout: what painting the same
  # windows costs in the program and in the floor.
  repaint() {  # label exe [arguments]
    wine "$driver" repaint --label="$1" --exe="$run/twenty/$2" --dir="$run/twenty" --buttons=20 \
      --times="$per" --args="${3:-}"
  }
  for _ in $(seq "$rounds"); do
    scroll editor-20 lorvedit.exe "$per"
    scroll floor-editor-20 bench_floor.exe "$per" "editor 20"
    scroll phases-editor-20 bench_phases_lorvedit.exe "$(( per < 10 ? per : 10 ))"
    repaint editor-20 lorvedit.exe
    repaint floor-editor-20 bench_floor.exe "editor 20"
  done
  # The launcher switching menus: program and floor take turns.
  switches() {  # label exe [arguments]
    wine "$driver" switch --label="$1" --exe="$run/switch/$2" --dir="$run/switch" --buttons=20 \
      --sub-buttons=19 --steps="$per" --args="${3:-}"
  }
  for _ in $(seq "$rounds"); do
    switches launcher-20 lorvane.exe
    switches floor-launcher-20 bench_floor.exe "launcher 20"
  done
  # Instrumented builds: where the start-up goes.
  phases() {  # label kind exe
    wine "$driver" startup --label="$1" --kind="$2" --exe="$run/twenty/$3" --dir="$run/twenty" \
      --buttons=20 --reference="$run/twenty/bench_reference_stamped.exe" --runs="$runs"
  }
  phases phases-launcher-20 launcher bench_phases_lorvane.exe
  phases phases-editor-20 editor bench_phases_lorvedit.exe
' bench "$driver" "$run" "$runs" "$steps" "$demo_buttons" "$rounds" >"$tsv"

# What the launcher reads from its folder before its window shows: the Wine
# processes traced with strace, the driver's look-up of a marker file the
# moment the window is ready splitting before from after.
echo "== slow disc"
slow_disc=()
LORV_WINEPREFIX=$repo/build/bench/wine-prefix LORV_WINE_TIMEOUT=600 scripts/wine-run.sh bash -c '
  set -e
  driver=$1 run=$2 out=$3 demo_buttons=$4
  wineserver -p 60  # started before the trace, so that only the programs are traced
  wine cmd /c exit 0
  while read -r label folder buttons; do
    strace -f -tt -y -o "$out/$label.strace" \
      -e trace=%file,read,pread64,readv,preadv,mmap2,close,lseek,_llseek \
      wine "$driver" shown --label="$label" --kind=launcher --exe="$run/$folder/lorvane.exe" \
      --dir="$run/$folder" --buttons="$buttons" --marker="$run/$folder/window-shown.marker" >/dev/null
  done <<<"launcher-demo demo $demo_buttons
launcher-20 twenty 20"
' bench "$driver" "$run" "$out" "$demo_buttons"
for c in launcher-demo:demo launcher-20:twenty; do
  label=${c%%:*} folder=${c#*:}
  logo=$(sed -n 2p "$run/$folder/lorvane.ini" | tr -d '\r')
  python3 bench/slow_disc.py --trace "$out/$label.strace" --folder "$run/$folder" --marker window-shown.marker \
    --floor lorvane.exe lorvane.ini "$logo" >"$out/$label.slow-disc"
  slow_disc+=(--slow-disc "$label=$out/$label.slow-disc")
  rm -f "$out/$label.strace"
done

echo "== native"
min_time=0.5
[ -n "$smoke" ] && min_time=0.01
"$native/bench/bench_core" --benchmark_format=json --benchmark_min_time="$min_time" \
  --benchmark_out="$out/core.json" --benchmark_out_format=json >/dev/null

imports=()
floor=$win/bench/bench_floor.exe
for exe in "$lorvane" "$lorvedit" "$reference" "$floor"; do
  name=$(basename "$exe" .exe)
  i686-w64-mingw32-objdump -p "$exe" | awk '/DLL Name:/ {print $3}' >"$out/$name.imports"
  imports+=(--imports "$name=$out/$name.imports")
done

{
  commit=$(git rev-parse --short HEAD 2>/dev/null || echo '?')
  git diff --quiet HEAD 2>/dev/null || commit="$commit with uncommitted changes"
  echo "Run $(date -u '+%Y-%m-%d %H:%M UTC') on commit $commit:" \
       "\`scripts/bench.sh --runs $runs --steps $steps --rounds $rounds\`."
  echo
  echo '```'
  lscpu | head -n 15
  wine --version
  echo '```'
} >"$out/meta.txt"

python3 bench/report.py --driver "$tsv" --core "$out/core.json" --meta "$out/meta.txt" \
  --exe "lorvane=$lorvane" --exe "lorvedit=$lorvedit" --exe "bench_reference=$reference" \
  --exe "bench_floor=$floor" --map "lorvane=$win/win32/lorvane.map" --map "lorvedit=$win/win32/lorvedit.map" \
  "${imports[@]}" "${slow_disc[@]}" --demo-buttons "$demo_buttons" >"$out/results.md"
cat "$out/results.md"
echo "bench: table written to $out/results.md"
