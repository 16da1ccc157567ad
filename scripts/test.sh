#!/usr/bin/env bash
# The test command: the native unit tests (plain and sanitized), a short fuzzing
# round, then the Windows programs built with mingw and tested under Wine. Runs
# every step and fails if any fails; the last line gives the totals.
set -euo pipefail
repo=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$repo"
jobs=$(nproc)
export UBSAN_OPTIONS=print_stacktrace=1

bash scripts/setup.sh
export LORV_SETUP_DONE=1  # the steps below need not check again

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

# ctest, with its summary kept for the totals at the end.
passed=0
failed_tests=0
run_ctest() {  # build dir, ctest options...
  local dir=$1 log
  shift
  log=$(mktemp)
  local rc=0
  ctest --test-dir "$dir" --output-on-failure "$@" 2>&1 | tee "$log" || rc=1
  local summary
  summary=$(grep -E '^[0-9]+% tests passed, [0-9]+ tests? failed out of [0-9]+' "$log" | tail -n 1 || true)
  if [ -n "$summary" ]; then
    local bad total
    bad=$(sed -E 's/.* ([0-9]+) tests? failed out of ([0-9]+).*/\1/' <<<"$summary")
    total=$(sed -E 's/.* failed out of ([0-9]+).*/\1/' <<<"$summary")
    passed=$((passed + total - bad))
    failed_tests=$((failed_tests + bad))
  fi
  rm -f "$log"
  return $rc
}

if step "native build" cmake -S . -B build/native &&
   step "native build" cmake --build build/native -j"$jobs"; then
  step "native tests" run_ctest build/native -j"$jobs" || true
fi

# The same unit tests under AddressSanitizer and UndefinedBehaviorSanitizer.
if step "sanitized build" cmake -S . -B build/native-asan -DLORV_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug &&
   step "sanitized build" cmake --build build/native-asan -j"$jobs"; then
  step "sanitized tests" run_ctest build/native-asan -j"$jobs" || true
fi

# A short fuzzing round of the readers and the pure routines; scripts/fuzz.sh 3600 for a long one.
step "fuzz" bash scripts/fuzz.sh 30 || true

if step "windows build" cmake -S . -B build/win32 -DCMAKE_TOOLCHAIN_FILE="$repo/cmake/mingw-i686.cmake" &&
   step "windows build" cmake --build build/win32 -j"$jobs"; then
  # Serial: the Wine suites share one prefix, which wine-run.sh hands out one at a time.
  step "wine tests" run_ctest build/win32 || true
fi

# The benchmark's figures mean something only on a quiet machine; here it only has to run.
step "bench smoke" bash -c 'bash scripts/bench.sh --smoke >build/bench-smoke.log 2>&1' || {
  tail -n 30 build/bench-smoke.log
  true
}
[ -f build/bench/smoke/results.md ] && echo "bench smoke: table in build/bench/smoke/results.md"

if [ ${#failed[@]} -gt 0 ]; then
  echo "test.sh: FAILED: ${failed[*]}"
  echo "$passed passed, $failed_tests failed"
  exit 1
fi
echo "test.sh: all passed"
echo "$passed passed, $failed_tests failed"
