#!/usr/bin/env bash
# Installs everything the build and the tests need on a fresh Debian machine.
# Safe to run again: each step checks first.
set -euo pipefail

need=()
have() { dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q "install ok installed"; }
updated=0
# Other installs may hold the package lock for a while.
apt_get() { apt-get -o DPkg::Lock::Timeout=600 "$@"; }
update() { [ $updated = 1 ] || { apt_get update -q && updated=1; }; }
export DEBIAN_FRONTEND=noninteractive

if ! dpkg --print-foreign-architectures | grep -qx i386; then
  dpkg --add-architecture i386
fi

# Build: cmake, make, g++; GoogleTest (libgmock-dev too: the GTest package's
# CMake files ask for it) and its sources for the Windows tests; Google Benchmark.
# Windows: the 32-bit mingw-w64 of the win32 thread model, which
# cmake/mingw-i686.cmake names, and Wine; Xvfb for a screen; ImageMagick and
# xdotool for demo.sh's screenshot; Wine's fonts and the two it links for Greek
# and Japanese. Fuzzing: clang (llvm: its symbolizer names the lines in a
# sanitizer's report). e2fsprogs: chattr for the locked-folder cases. The checker:
# SimpleIni reads autorun.inf, nlohmann-json writes the JSON report. The
# benchmark: strace counts what the launcher reads before its window shows.
# lorvpack's tests read its images back with independent readers: xorriso,
# isoinfo (genisoimage) and bsdtar (libarchive-tools).
# Signing (scripts/sign.sh): osslsigncode, and openssl for its test's CA.
for p in cmake make g++ googletest libgtest-dev libgmock-dev libbenchmark-dev \
         g++-mingw-w64-i686-win32 \
         wine wine32:i386 fonts-wine xvfb imagemagick xdotool \
         python3 clang llvm e2fsprogs libsimpleini-dev nlohmann-json3-dev strace osslsigncode openssl \
         locales fonts-dejavu-core fonts-vlgothic xorriso genisoimage libarchive-tools; do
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
  apt_get install -y -q --no-install-recommends "${need[@]}"
fi

# Wine runs in en_US.UTF-8 (scripts/wine-run.sh), and the Unicode suites run the
# programs under a Western, a Cyrillic and a Japanese code page, which Wine takes
# from the locale of its process. Only added: the system's own locale stays.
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
