#!/usr/bin/env bash
# Runs a command with a small file system of its own, for the save that fails
# halfway on a full disk: a 16 MB tmpfs, named in LORV_FULL_DIR. The mount lives
# in a private mount namespace, so it goes with the command however that ends.
# Without the rights for it, the command runs as it is and skips that case.
#
#   tests/wine/private_mounts.sh scripts/wine-run.sh wine save_fault_tests.exe ...
set -uo pipefail

if [ -z "${LORV_PRIVATE_MOUNTS:-}" ] && unshare -m --propagation private true 2>/dev/null; then
  export LORV_PRIVATE_MOUNTS=1
  exec unshare -m --propagation private bash "$0" "$@"
fi

if [ -n "${LORV_PRIVATE_MOUNTS:-}" ]; then
  dir=$(mktemp -d /tmp/lorv-full.XXXXXX)
  if mount -t tmpfs -o size=16m,mode=0755 lorv-full "$dir" 2>/dev/null; then
    export LORV_FULL_DIR=$dir
  fi
  "$@"
  rc=$?
  [ -n "${LORV_FULL_DIR:-}" ] && umount "$dir"
  rmdir "$dir"
  exit "$rc"
fi

echo "private_mounts: no private mount namespace here; the full-disk case is skipped" >&2
exec "$@"
