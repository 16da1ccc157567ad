#!/usr/bin/env bash
# The test command: the native unit tests, then the Windows programs built with
# mingw and tested under Wine. Runs both and fails if either fails.
set -euo pipefail
repo=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$repo"
jobs=$(nproc)

bash scripts/setup.sh

failed=()
step() {  # name, command...
  local name=$1
  shift
  echo "== $name"
  if ! "$@"; then
    failed+=("$name")
    return 1
  fi
}

if step "native build" cmake -S . -B build/native &&
   step "native build" cmake --build build/native -j"$jobs"; then
  step "native tests" ctest --test-dir build/native --output-on-failure -j"$jobs" || true
fi

if step "windows build" cmake -S . -B build/win32 -DCMAKE_TOOLCHAIN_FILE="$repo/cmake/mingw-i686.cmake" &&
   step "windows build" cmake --build build/win32 -j"$jobs"; then
  # Serial: the Wine suites share one prefix, which wine-run.sh hands out one at a time.
  step "wine tests" ctest --test-dir build/win32 --output-on-failure || true
fi

if [ ${#failed[@]} -gt 0 ]; then
  echo "test.sh: FAILED: ${failed[*]}"
  exit 1
fi
echo "test.sh: all passed"
