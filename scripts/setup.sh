#!/usr/bin/env bash
# Installs everything the build and the tests need on a fresh Debian machine.
# Safe to run again: each step checks first.
set -euo pipefail

need=()
have() { dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q "install ok installed"; }

if ! dpkg --print-foreign-architectures | grep -qx i386; then
  dpkg --add-architecture i386
  apt_updated=0
fi

for p in cmake make g++ googletest libgtest-dev libgmock-dev libbenchmark-dev \
         mingw-w64 g++-mingw-w64-i686 binutils-mingw-w64-i686 \
         wine wine32:i386 fonts-wine xvfb x11-utils imagemagick xdotool \
         python3 clang libclang-rt-14-dev llvm e2fsprogs \
         locales fonts-dejavu-core fonts-vlgothic; do
  have "$p" || need+=("$p")
done

if [ ${#need[@]} -gt 0 ]; then
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -q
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
