#!/usr/bin/env bash
# Installs everything the build and the tests need on a fresh Debian machine.
# Safe to run again: each step checks first.
set -euo pipefail

need=()
have() { dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q "install ok installed"; }
updated=0
update() { [ $updated = 1 ] || { apt-get update -q && updated=1; }; }
export DEBIAN_FRONTEND=noninteractive

if ! dpkg --print-foreign-architectures | grep -qx i386; then
  dpkg --add-architecture i386
fi

for p in cmake make g++ googletest libgtest-dev libgmock-dev libbenchmark-dev \
         mingw-w64 g++-mingw-w64-i686 binutils-mingw-w64-i686 \
         wine wine32:i386 fonts-wine xvfb x11-utils imagemagick xdotool \
         python3 clang llvm e2fsprogs libsimpleini-dev nlohmann-json3-dev \
         locales fonts-dejavu-core fonts-vlgothic; do
  have "$p" || need+=("$p")
done

# libFuzzer and the sanitizers come with the runtime of the clang this machine
# has, or of the one its package lists offer.
clang_major() {
  if command -v clang >/dev/null; then
    clang -dumpversion | cut -d. -f1
  else
    apt-cache depends clang 2>/dev/null | sed -n 's/.*Depends: clang-\([0-9][0-9]*\)$/\1/p' | head -n 1
  fi
}
major=$(clang_major)
if [ -z "$major" ]; then
  update
  major=$(clang_major)
fi
[ -n "$major" ] && ! have "libclang-rt-$major-dev" && need+=("libclang-rt-$major-dev")

if [ ${#need[@]} -gt 0 ]; then
  update
  apt-get install -y -q --no-install-recommends "${need[@]}"
fi

# mingw's posix thread model pulls in winpthread; the win32 model keeps the exe self-contained.
if command -v update-alternatives >/dev/null; then
  for t in i686-w64-mingw32-g++ i686-w64-mingw32-gcc; do
    alt=$(update-alternatives --list "$t" 2>/dev/null | grep -- '-win32$' || true)
    [ -n "$alt" ] && update-alternatives --set "$t" "$alt" >/dev/null
  done
fi
# The Unicode suites run the programs under a Western, a Cyrillic and a Japanese
# code page, which Wine takes from the locale of its process.
regen=
for l in en_US ru_RU ja_JP; do
  locale -a 2>/dev/null | grep -qix "$l.utf-\?8" && continue
  if grep -q "^# *$l.UTF-8 UTF-8" /etc/locale.gen 2>/dev/null; then
    sed -i "s/^# *\($l.UTF-8 UTF-8\)/\1/" /etc/locale.gen
  else
    echo "$l.UTF-8 UTF-8" >>/etc/locale.gen
  fi
  regen=1
done
if [ -n "$regen" ]; then locale-gen >/dev/null; fi
echo "setup: ready"
