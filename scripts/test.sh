#!/usr/bin/env bash
# The test command: the native unit tests (plain and sanitized), a short fuzzing
# round, the Windows programs built with mingw and tested under Wine, and a quick
# run of the benchmark. Runs every step and fails if any fails; the last line
# gives the totals of test cases: "N passed, N failed[, N skipped]".
#
# First every tree is built, the builds sharing the cores (one make jobserver);
# then the steps run side by side, the Wine suites each in a prefix of its own.
# Each step's output goes to build/test-logs/<step>.log and is shown when the
# step ends (all of it when it failed).
set -euo pipefail
repo=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$repo"
jobs=$(nproc)
# The same on every machine, whatever the caller's environment holds; the Wine
# runs choose their own locale (scripts/wine-run.sh).
unset LANGUAGE
export LC_ALL=C.UTF-8 LANG=C.UTF-8
export UBSAN_OPTIONS=print_stacktrace=1

bash scripts/setup.sh
export LORV_SETUP_DONE=1  # the steps below need not check again

logs=$repo/build/test-logs
rm -rf "$logs"
mkdir -p "$logs"
started=$SECONDS

pids=()
names=()
begin() {  # step name, command...: runs it in the background
  local name=$1
  shift
  ( s=$SECONDS; rc=0; "$@" >"$logs/$name.log" 2>&1 || rc=$?; echo "$rc $((SECONDS - s))" >"$logs/$name.rc" ) &
  pids+=($!)
  names+=("$name")
}

# --- Builds: all four trees at once, sharing $jobs jobs (scripts/build-all.mk).
failed=()
# Meanwhile the Wine template, which needs no build, and the benchmark's smoke
# run, which builds trees of its own and only has to work.
bash scripts/wine-run.sh --template >"$logs/wine-template.log" 2>&1 &
template_pid=$!
begin "bench smoke" bash scripts/bench.sh --smoke
echo "== builds (native, sanitized, windows, fuzz; $jobs jobs)"
make -s -k -j"$jobs" -f scripts/build-all.mk LOGS="$logs" >"$logs/builds.log" 2>&1 || true
built=()
for tree in native native-asan win32 fuzz; do
  if [ -e "$logs/build-$tree.ok" ]; then
    built+=("$tree")
  else
    echo "-- build of $tree FAILED:"
    tail -n 40 "$logs/build-$tree.log" 2>/dev/null || true
    failed+=("$tree build")
  fi
done
echo "   builds done at $((SECONDS - started)) s"
if ! wait "$template_pid"; then
  cat "$logs/wine-template.log"
  failed+=("wine template")
fi

is_built() { [[ " ${built[*]} " == *" $1 "* ]]; }

# --- Tests, side by side.
# ctest on one tree; the entries' cases are counted from their results
# (scripts/test-totals.py), the counts left in <log>.totals.
run_ctest() {  # step name, build dir, ctest options...
  local name=$1 dir=$repo/$2
  shift 2
  rm -rf "$dir/test-results"
  mkdir -p "$dir/test-results"
  local rc=0
  ctest --test-dir "$dir" --output-on-failure --output-junit "$dir/test-results/ctest.xml" "$@" || rc=1
  if [ -f "$dir/test-results/ctest.xml" ]; then
    python3 scripts/test-totals.py "$dir/test-results/ctest.xml" "$dir/test-results" >"$logs/$name.counted" || rc=1
    sed '$d' "$logs/$name.counted"
    tail -n 1 "$logs/$name.counted" >"$logs/$name.totals"
  fi
  return $rc
}

# The Wine suites wait on windows more than on the processor: twice as many
# run as there are cores. The fuzz targets run one a core, at a lower priority:
# each has its seconds whatever it gets done in them, and the programs under
# Wine are not kept waiting for a processor.
wine_jobs=$((jobs * 2))
is_built win32 && begin "wine tests" run_ctest "wine tests" build/win32 -j"$wine_jobs"
is_built native && begin "native tests" run_ctest "native tests" build/native -j"$jobs"
is_built native-asan && begin "sanitized tests" run_ctest "sanitized tests" build/native-asan -j"$jobs"
# A short fuzzing round of the readers and the pure routines; scripts/fuzz.sh 3600 for a long one.
is_built fuzz && begin "fuzz" nice -n 10 bash scripts/fuzz.sh 30

passed=0
failed_tests=0
skipped=0
for i in "${!pids[@]}"; do
  wait "${pids[$i]}" || true
  name=${names[$i]}
  read -r rc took <"$logs/$name.rc" || { rc=1; took=?; }
  if [ "$rc" = 0 ]; then
    echo "== $name: passed (${took} s)"
    case $name in
      *tests) grep -E '^ *[0-9]+/[0-9]+ Test|^(skipped|failed):' "$logs/$name.log" || true ;;
      fuzz) grep '^fuzz:' "$logs/$name.log" || true ;;
      "bench smoke") echo "bench smoke: table in build/bench/smoke/results.md" ;;
    esac
  else
    echo "== $name: FAILED (${took} s)"
    if [ "$name" = "bench smoke" ]; then tail -n 30 "$logs/$name.log"; else cat "$logs/$name.log"; fi
    failed+=("$name")
  fi
  if [ -f "$logs/$name.totals" ]; then
    read -r p f s <"$logs/$name.totals"
    passed=$((passed + p))
    failed_tests=$((failed_tests + f))
    skipped=$((skipped + s))
  fi
done

echo "test.sh: $((SECONDS - started)) s on $jobs cores (logs in build/test-logs)"
totals="$passed passed, $failed_tests failed"
[ "$skipped" -gt 0 ] && totals+=", $skipped skipped"
if [ ${#failed[@]} -gt 0 ]; then
  echo "test.sh: FAILED: ${failed[*]}"
  echo "$totals"
  exit 1
fi
echo "test.sh: all passed"
echo "$totals"
