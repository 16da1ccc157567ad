#!/usr/bin/env bash
# Signs a copy of the release folder with a test CA made here (PKCS#12 with its
# password in a file; PEM with it in the environment; a time stamp from a local
# authority), verifies every signature, that one changed byte breaks it, that
# signing leaves the code's digest as the release lists it and that the size
# limits hold, then runs the given command (the launcher's Wine suite on the
# signed launcher).
#
#   sign_test.sh RELEASE_DIR SIGNED_DIR COMMAND...
set -euo pipefail
repo=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
release=$(cd "$1" && pwd) signed=$(realpath -m "$2")
shift 2
work=$(mktemp -d /tmp/lorv-sign.XXXXXX)
trap 'rm -rf "$work"' EXIT
fail() { echo "sign_test: $*" >&2; exit 1; }

cd "$work"
password=test-$RANDOM-$RANDOM
printf '%s\n' "$password" >pass
req() { openssl req -new -newkey rsa:2048 -nodes -keyout "$1.key" -out "$1.csr" -subj "/CN=$2" 2>/dev/null; }
issue() {  # name, extensions
  printf '%b' "$2" >"$1.ext"
  openssl x509 -req -in "$1.csr" -CA ca.pem -CAkey ca.key -CAcreateserial -days 2 -out "$1.pem" -extfile "$1.ext" 2>/dev/null
}
openssl req -x509 -newkey rsa:2048 -nodes -keyout ca.key -out ca.pem -days 2 -subj "/CN=Lorvane Test CA" \
  -addext "basicConstraints=critical,CA:TRUE" -addext "keyUsage=critical,keyCertSign,cRLSign" 2>/dev/null
req publisher "Lorvane Test Publisher"
issue publisher "basicConstraints=CA:FALSE\nkeyUsage=critical,digitalSignature\nextendedKeyUsage=codeSigning\n"
req tsa "Lorvane Test Time Stamps"
issue tsa "basicConstraints=CA:FALSE\nkeyUsage=critical,digitalSignature\nextendedKeyUsage=critical,timeStamping\n"
cat tsa.pem ca.pem >tsa-chain.pem
cat publisher.pem ca.pem >publisher-chain.pem
openssl pkcs12 -export -inkey publisher.key -in publisher.pem -certfile ca.pem -out publisher.p12 -passout file:pass
openssl pkey -in publisher.key -aes256 -passout file:pass -out publisher-locked.key

rm -rf "$signed"
mkdir -p "$(dirname "$signed")"
cp -a "$release" "$signed"
app=$signed/Lorvane
# The launcher and the checker from the PKCS#12 file, the editor from PEM files.
bash "$repo/scripts/sign.sh" --pkcs12 publisher.p12 --password-file pass --tsa-certs tsa-chain.pem \
  --tsa-key tsa.key --verify-ca ca.pem "$app/lorvane.exe" "$app/lorvcheck.exe" >/dev/null
LORV_SIGN_PASSWORD=$password bash "$repo/scripts/sign.sh" --cert publisher-chain.pem --key publisher-locked.key \
  --tsa-certs tsa-chain.pem --tsa-key tsa.key "$app/lorvedit.exe" >/dev/null
# Signed again, a program keeps one signature.
bash "$repo/scripts/sign.sh" --pkcs12 publisher.p12 --password-file pass --tsa-certs tsa-chain.pem \
  --tsa-key tsa.key "$app/lorvane.exe" >/dev/null
echo wrong >wrong-pass
if bash "$repo/scripts/sign.sh" --pkcs12 publisher.p12 --password-file wrong-pass "$work/never.exe" 2>/dev/null; then
  fail "signed with a wrong password"
fi

for exe in lorvane lorvedit lorvcheck; do
  out=$(osslsigncode verify -CAfile ca.pem -TSA-CAfile ca.pem -in "$app/$exe.exe" 2>&1) ||
    fail "$exe.exe does not verify: $out"
  grep -q "Timestamp Server Signature verification: ok" <<<"$out" || fail "$exe.exe has no valid time stamp"
  [ "$(grep -c "Signer's certificate:" <<<"$out")" -le 2 ] || fail "$exe.exe carries more than one signature"
  digest=$(python3 -c 'import sys; sys.path.insert(0, sys.argv[1]); import pe_image; print(pe_image.read(sys.argv[2]).digest())' \
    "$repo/scripts" "$app/$exe.exe")
  grep -qx "$digest  $exe.exe" "$app/lorvdigests.txt" || fail "$exe.exe's digest changed with its signature"
  [ "$(stat -c %Y "$app/$exe.exe")" = "$(stat -c %Y "$release/Lorvane/$exe.exe")" ] || fail "$exe.exe's date changed"
done
python3 "$repo/scripts/exe_check.py" "$app/lorvane.exe" "$app/lorvedit.exe" "$app/lorvcheck.exe"

# One byte changed in the code, in the last section's data or in the header: the
# signature no longer holds. The checksum, which the signature leaves out, may
# change.
flip() {  # file, offset, or "checksum"
  python3 - "$@" <<'PY'
import sys
sys.path.insert(0, sys.argv[3])
import pe_image
path, where = sys.argv[1], sys.argv[2]
data = bytearray(open(path, "rb").read())
image = pe_image.Image(bytes(data))
at = image.checksum_at if where == "checksum" else int(where) if int(where) >= 0 else image.cert_at + int(where)
data[at] ^= 0x01
open(path, "wb").write(data)
PY
}
for at in 4096 -600 60 checksum; do
  cp "$app/lorvane.exe" changed.exe
  flip changed.exe "$at" "$repo/scripts"
  if osslsigncode verify -CAfile ca.pem -TSA-CAfile ca.pem -in changed.exe >/dev/null 2>&1; then
    [ "$at" = checksum ] || fail "a byte changed at $at and the signature still verifies"
  else
    [ "$at" != checksum ] || fail "the checksum, which a signature leaves out, broke it"
  fi
done
echo "sign_test: signed and verified; the signed launcher runs next"
cd "$repo"
"$@"
