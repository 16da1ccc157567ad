#!/usr/bin/env bash
# lorvpack against xorriso -as mkisofs -J -R on one tree, in the same run:
# 5,000 files of 500 MB in all (1,000 of them in folders nine to twelve deep),
# with a menu folder so lorvpack's check passes. Prints each one's best wall
# time of three and its peak memory (GNU time's maximum resident set), then
# the peak memory of lorvpack on a tree of one 4 GB file and of one 4 MB file.
#   bench/pack_bench.sh LORVPACK [WORK_FOLDER]
set -euo pipefail
lorvpack=$(realpath "$1")
work=${2:-$(mktemp -d)}
mkdir -p "$work"
trap 'rm -rf "$work/tree" "$work/big" "$work/small" "$work"/*.iso' EXIT

python3 - "$work/tree" <<'PY'
import os, random, sys
root = sys.argv[1]
rng = random.Random(26)
menu = os.path.join(root, "Menu")
os.makedirs(menu, exist_ok=True)
open(os.path.join(menu, "lorvane.exe"), "wb").write(b"MZ")
open(os.path.join(menu, "lorvane.ini"), "w").write("Bench\r\nlogo.bmp\r\n4\r\n0\r\n\r\n\r\nE&xit\r\n\r\n30\r\n\r\n\r\n")
row = 64 * 3
open(os.path.join(menu, "logo.bmp"), "wb").write(
    b"BM" + (54 + row * 32).to_bytes(4, "little") + bytes(4) + (54).to_bytes(4, "little") +
    (40).to_bytes(4, "little") + (64).to_bytes(4, "little") + (32).to_bytes(4, "little") +
    (1).to_bytes(2, "little") + (24).to_bytes(2, "little") + bytes(24) + bytes(row * 32))
sizes = [rng.randint(1, 200_000) for _ in range(5000)]
scale = 500_000_000 / sum(sizes)
for i, s in enumerate(sizes):
    depth = 9 + i % 4 if i < 1000 else 1 + i % 6
    d = os.path.join(menu, "data", *["d%d_%d" % (l, (i // 7 + l) % 5) for l in range(depth)])
    os.makedirs(d, exist_ok=True)
    with open(os.path.join(d, "file %05d.bin" % i), "wb") as f:
        f.write(os.urandom(int(s * scale)))
PY
du -sh "$work/tree" | cut -f1 | sed 's/^/tree: /'

best() {  # best wall time of three runs and the peak memory of the last
  local name=$1; shift
  local t best=999999 mem
  for _ in 1 2 3; do
    rm -f "$work/out.iso"
    /usr/bin/time -f "%e %M" -o "$work/time.txt" "$@" >"$work/run.log" 2>&1 || { cat "$work/run.log"; exit 1; }
    read -r t mem <"$work/time.txt"
    best=$(python3 -c "print(min($best, $t))")
  done
  echo "$name: ${best} s, peak ${mem} KB"
}
sync
best lorvpack env SOURCE_DATE_EPOCH=1700000000 "$lorvpack" "$work/tree" --iso "$work/out.iso"
best xorriso xorriso -as mkisofs -quiet -J -R -o "$work/out.iso" "$work/tree"

for size in 4G 4M; do
  mkdir -p "$work/one-$size/Menu"
  cp "$work/tree/Menu/lorvane.exe" "$work/tree/Menu/lorvane.ini" "$work/tree/Menu/logo.bmp" "$work/one-$size/Menu/"
  truncate -s "$size" "$work/one-$size/Menu/data.bin"
  /usr/bin/time -f "%M" -o "$work/time.txt" "$lorvpack" "$work/one-$size" --iso "$work/one.iso" >/dev/null
  echo "lorvpack, one file of $size: peak $(cat "$work/time.txt") KB"
  rm -rf "$work/one-$size" "$work/one.iso"
done
