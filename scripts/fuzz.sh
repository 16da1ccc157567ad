#!/usr/bin/env bash
# Builds the libFuzzer targets with clang into build/fuzz and runs them side by side.
#
#   scripts/fuzz.sh [seconds-per-target] [target...]
#
# Default: 30 seconds for every target, as many targets at once as there are
# cores (LORV_FUZZ_JOBS). Each runs on its own copy of the seeds
# (fuzz/corpus/, and the demo menus in examples/ for the menu targets) in
# build/fuzz/corpus/<target>, which keeps growing from one run to the next; the
# repository is never written. Exits non-zero when any target reports a crash, a
# failed property, a leak, a timeout or running out of memory, and names the
# reproducer it wrote under build/fuzz/findings/<target>/.
set -uo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=$root/build/fuzz
seconds=${1:-30}
[ $# -gt 0 ] && shift
if ! [[ $seconds =~ ^[1-9][0-9]*$ ]]; then
  # 0 would mean "no limit" to libFuzzer.
  echo "fuzz: seconds per target must be a whole number above 0, not '$seconds'" >&2
  exit 2
fi

if ! command -v clang++ >/dev/null; then
  echo "fuzz: clang++ not found; run scripts/setup.sh" >&2
  exit 2
fi
mkdir -p "$build"
if ! { cmake -S "$root/fuzz" -B "$build" -DCMAKE_CXX_COMPILER=clang++ &&
       cmake --build "$build" -j"$(nproc)"; } >"$build/build.log" 2>&1; then
  tail -40 "$build/build.log" >&2
  echo "fuzz: build failed, full log in $build/build.log" >&2
  exit 2
fi

if [ $# -gt 0 ]; then
  targets=("$@")
else
  mapfile -t targets <"$build/targets.txt"
fi

# Seed folder, longest input, largest single allocation (MB) and the seconds one
# input may take, for each target.
# Menu files stay well under 4 KB; the other inputs are a path, a line of numbers
# or a small bitmap; fuzz_large_menu grows texts of up to 4 MB from its input,
# and the allocation cap stands in for a 32-bit address space: a reader that
# kept every line of such a text would need far more in one piece. One of its
# inputs takes half a second on an idle machine, and the fuzz round runs at a low
# priority beside the Wine suites, so its timeout is longer.
seeds_of() {
  case $1 in
    fuzz_large_menu) echo "large 256 32 30" ;;
    fuzz_launcher_reader|fuzz_editor_reader|fuzz_round_trip|fuzz_text_encoding) echo "menus 4096" ;;
    fuzz_layout) echo "layout 1024" ;;
    fuzz_resolve_link) echo "resolve_link 1024" ;;
    fuzz_menu_name) echo "menu_name 1024" ;;
    fuzz_wave_header) echo "wave 4096" ;;
    fuzz_bitmap_header) echo "bitmap 4096" ;;
    fuzz_picture_file) echo "pictures 4096" ;;
    fuzz_autorun_inf) echo "autorun 4096" ;;
    fuzz_program_icons) echo "program_icons 4096" ;;
    fuzz_program_code) echo "program_icons 4096" ;;
    fuzz_shell_link) echo "shell_link 4096" ;;
    fuzz_internet_shortcut) echo "internet_shortcut 1024" ;;
    *) return 1 ;;
  esac
}

export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1}

# One target: prints its report and returns non-zero on a finding.
fuzz_one() {
  local t=$1 seeds max_len malloc_mb timeout
  if ! read -r seeds max_len malloc_mb timeout < <(seeds_of "$t") || [ ! -x "$build/$t" ]; then
    echo "fuzz: unknown target '$t'"
    return 1
  fi
  local corpus=$build/corpus/$t findings=$build/findings/$t log=$build/logs/$t.log
  mkdir -p "$corpus" "$findings" "$build/logs"
  if [ "$seeds" = wave ]; then
    # Short sounds drawn here rather than kept in the tree: 8- and 16-bit, mono and stereo.
    python3 - "$corpus" <<'PY'
import os, sys, wave
for bits in (1, 2):
    for channels in (1, 2):
        with wave.open(os.path.join(sys.argv[1], f"seed-{bits * 8}bit-{channels}ch.wav"), "wb") as w:
            w.setnchannels(channels); w.setsampwidth(bits); w.setframerate(22050)
            w.writeframes(bytes(range(200)) * bits * channels)
PY
  elif [ "$seeds" = pictures ]; then
    # Small PNG and GIF pictures drawn here, and the bitmaps of the tree.
    cp -n "$root/fuzz/corpus/bitmap/"* "$corpus/"
    python3 - "$corpus" <<'PY'
import os, struct, sys, zlib
def chunk(kind, body):
    return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))
for colour, depth, bpp in ((6, 8, 4), (2, 8, 3), (0, 1, 1)):
    rows = b"".join(b"\0" + bytes(range(bpp * 3)) for _ in range(3))
    png = (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", 3, 3, depth, colour, 0, 0, 0)) +
           chunk(b"IDAT", zlib.compress(rows)) + chunk(b"IEND", b""))
    open(os.path.join(sys.argv[1], f"seed-{colour}-{depth}.png"), "wb").write(png)
# 2 x 2 pixels of a 4-colour table: clear code, four indexes, end code, in 3-bit codes.
gif = (b"GIF89a" + struct.pack("<HH", 2, 2) + b"\x81\0\0" + bytes(range(12)) +
       b"\x21\xf9\x04\x01\0\0\x01\0" + b"\x2c" + struct.pack("<HHHH", 0, 0, 2, 2) + b"\0\x02" +
       b"\x02\x44\x01\0\x3b")
open(os.path.join(sys.argv[1], "seed.gif"), "wb").write(gif)
PY
  else
    cp -n "$root/fuzz/corpus/$seeds/"* "$corpus/"
  fi
  # The demo menus as they are today.
  [ "$seeds" = menus ] && cp -n "$root/examples/"*.ini "$corpus/" 2>/dev/null

  "$build/$t" -max_total_time="$seconds" -timeout="${timeout:-5}" -rss_limit_mb=2048 -malloc_limit_mb="${malloc_mb:-2048}" \
    -max_len="$max_len" \
    -dict="$root/fuzz/lorv.dict" -artifact_prefix="$findings/" -print_final_stats=1 \
    "$corpus" >"$log" 2>&1
  local rc=$?
  if [ $rc -eq 0 ]; then
    local runs
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
    echo "fuzz: $t ok (${runs:-?} runs in ${seconds}s)"
    return 0
  fi
  echo "fuzz: $t FAILED (exit $rc)"
  grep -E 'ERROR:|SUMMARY:|property failed|runtime error' "$log" | head -5 | sed 's/^/  /'
  local reproducer
  reproducer=$(sed -n 's/.*Test unit written to //p' "$log" | tail -1)
  if [ -n "$reproducer" ]; then
    echo "  reproducer: $reproducer"
    echo "  replay:     $build/$t $reproducer"
  fi
  echo "  log:        $log"
  return 1
}

# Side by side, as many at once as there are cores (LORV_FUZZ_JOBS to say
# otherwise); each runs its seconds of wall time however many share the machine.
slots=${LORV_FUZZ_JOBS:-$(nproc)}
reports=$(mktemp -d)
trap 'rm -rf "$reports"' EXIT
running=0
for t in "${targets[@]}"; do
  if [ "$running" -ge "$slots" ]; then
    wait -n || true
    running=$((running - 1))
  fi
  { fuzz_one "$t" >"$reports/$t" 2>&1 || touch "$reports/$t.failed"; } &
  running=$((running + 1))
done
wait

failed=()
for t in "${targets[@]}"; do
  cat "$reports/$t"
  [ -e "$reports/$t.failed" ] && failed+=("$t")
done

if [ ${#failed[@]} -gt 0 ]; then
  echo "fuzz: findings in: ${failed[*]}" >&2
  exit 1
fi
echo "fuzz: all ${#targets[@]} targets clean"
