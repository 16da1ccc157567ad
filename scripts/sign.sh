#!/usr/bin/env bash
# Signs the release folder's programs with the author's or the publisher's
# code-signing certificate (Authenticode, SHA-256), through osslsigncode.
#
#   scripts/sign.sh --pkcs12 FILE.p12 [options] [EXE_OR_FOLDER...]
#   scripts/sign.sh --cert CERT.pem --key KEY.pem [options] [EXE_OR_FOLDER...]
#
#   --password-file FILE  the key's password is the file's first line; without it,
#                         LORV_SIGN_PASSWORD in the environment, else no password.
#                         Never given on a command line, where other users see it.
#   --timestamp URL       an RFC 3161 time stamp from that server, so the signature
#                         stays valid after the certificate expires (repeatable)
#   --tsa-certs FILE --tsa-key FILE
#                         the time stamp made here instead, signed with that time
#                         stamping authority's key (an in-house one, or a test's)
#   --name TEXT           the description Windows shows in its prompts ("Lorvane")
#   --url URL             the address shown beside it
#   --verify-ca FILE      afterwards, verify each signature and its time stamp
#                         against the CA certificates in FILE
#
# Without EXE_OR_FOLDER it signs build/win32/release. A folder means every .exe
# in it and below. Each program is signed in place, replacing a signature it
# had; the code itself, and so the digest lorvcheck compares, does not change.
# With SOURCE_DATE_EPOCH set, the signing time is that time instead of now.
set -euo pipefail
repo=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

usage() { sed -n '2,24p' "$0" | sed 's/^# \{0,1\}//' >&2; exit 2; }
pkcs12= cert= key= passfile= name=Lorvane url= ca=
stamps=()
targets=()
while [ $# -gt 0 ]; do
  case $1 in
    --pkcs12) pkcs12=${2:?}; shift 2 ;;
    --cert) cert=${2:?}; shift 2 ;;
    --key) key=${2:?}; shift 2 ;;
    --password-file) passfile=${2:?}; shift 2 ;;
    --timestamp) stamps+=(-ts "${2:?}"); shift 2 ;;
    --tsa-certs) stamps+=(-TSA-certs "${2:?}"); shift 2 ;;
    --tsa-key) stamps+=(-TSA-key "${2:?}"); shift 2 ;;
    --name) name=${2:?}; shift 2 ;;
    --url) url=${2:?}; shift 2 ;;
    --verify-ca) ca=${2:?}; shift 2 ;;
    -h|--help) usage ;;
    -*) echo "sign.sh: unknown option $1" >&2; usage ;;
    *) targets+=("$1"); shift ;;
  esac
done
if [ -n "$pkcs12" ]; then
  [ -z "$cert$key" ] || { echo "sign.sh: --pkcs12 or --cert with --key, not both" >&2; exit 2; }
  credentials=(-pkcs12 "$pkcs12")
elif [ -n "$cert" ] && [ -n "$key" ]; then
  credentials=(-certs "$cert" -key "$key")
else
  echo "sign.sh: no certificate: --pkcs12 FILE, or --cert FILE --key FILE" >&2
  exit 2
fi
command -v osslsigncode >/dev/null || { echo "sign.sh: osslsigncode is missing: run scripts/setup.sh" >&2; exit 2; }
[ ${#targets[@]} -gt 0 ] || targets=("$repo/build/win32/release")

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# The password reaches osslsigncode through a file only this user can read.
if [ -n "$passfile" ]; then
  credentials+=(-readpass "$passfile")
elif [ -n "${LORV_SIGN_PASSWORD:-}" ]; then
  (umask 077; printf '%s\n' "$LORV_SIGN_PASSWORD" >"$work/password")
  credentials+=(-readpass "$work/password")
fi
extra=(-n "$name")
[ -z "$url" ] || extra+=(-i "$url")
[ -z "${SOURCE_DATE_EPOCH:-}" ] || extra+=(-time "$SOURCE_DATE_EPOCH")

exes=()
for t in "${targets[@]}"; do
  if [ -d "$t" ]; then
    while IFS= read -r -d '' f; do exes+=("$f"); done < <(find "$t" -type f -iname '*.exe' -print0 | sort -z)
  elif [ -f "$t" ]; then
    exes+=("$t")
  else
    echo "sign.sh: $t: no such file or folder" >&2
    exit 2
  fi
done
[ ${#exes[@]} -gt 0 ] || { echo "sign.sh: no .exe to sign" >&2; exit 2; }

for exe in "${exes[@]}"; do
  unsigned=$work/unsigned.exe
  # A signature it had goes first, so signing again replaces it.
  if ! osslsigncode remove-signature -in "$exe" -out "$unsigned" >/dev/null 2>&1; then
    cp "$exe" "$unsigned"
  fi
  osslsigncode sign "${credentials[@]}" -h sha256 "${extra[@]}" "${stamps[@]}" \
    -in "$unsigned" -out "$work/signed.exe" >"$work/log" 2>&1 || { cat "$work/log" >&2; exit 1; }
  if [ -n "$ca" ]; then
    osslsigncode verify -CAfile "$ca" -TSA-CAfile "$ca" -in "$work/signed.exe" >"$work/log" 2>&1 || { cat "$work/log" >&2; exit 1; }
  fi
  # The file's date stays the build's (the commit's).
  touch -r "$exe" "$work/signed.exe"
  chmod --reference="$exe" "$work/signed.exe"
  mv "$work/signed.exe" "$exe"
  rm -f "$unsigned"
  echo "signed $exe"
done
