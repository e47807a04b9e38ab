#!/usr/bin/env bash
# Authenticode signing, with a throwaway certificate authority and code-signing certificate made
# here by openssl: the staged program and the installer package are signed as scripts/windows.sh
# signs them; osslsigncode verifies both against that authority and names Quorinex as the signer;
# one byte changed breaks the signature; removing the signature gives back the unsigned bytes;
# the signed program starts and converts under Wine, and the signed package installs.
#
#   sign-test.sh PACKAGE STAGED_FOLDER HOME_PAGE      (the display in DISPLAY)
set -euo pipefail
msi=$(realpath "$1") stage=$(realpath "$2") homepage=$3
source "$(dirname "$0")/package-test.sh"

echo "== a throwaway authority and code-signing certificate"
cd "$scratch"
openssl req -x509 -new -newkey rsa:2048 -nodes -keyout authority.key -out authority.pem -days 2 \
    -config "$here/test-authority.cnf" -extensions authority 2>/dev/null
openssl req -new -newkey rsa:2048 -nodes -keyout signer.key -out signer.csr \
    -subj "/CN=Quorinex/O=Quorinex" 2>/dev/null
openssl x509 -req -in signer.csr -CA authority.pem -CAkey authority.key -CAcreateserial \
    -out signer.pem -days 2 -extfile "$here/test-authority.cnf" -extensions signer 2>/dev/null
openssl rand -hex 16 >password
openssl pkcs12 -export -inkey signer.key -in signer.pem -certfile authority.pem -out signer.p12 \
    -passout file:password
export ZELVATO_SIGN_PKCS12=$scratch/signer.p12 ZELVATO_SIGN_PASSWORD_FILE=$scratch/password

echo "== signed as the Windows command signs"
cp -r "$stage" program
cp program/zelvato.exe unsigned.exe
cp "$msi" signed.msi
bash "$here/../../../scripts/windows-sign.sh" "$homepage" program/zelvato.exe signed.msi

for file in program/zelvato.exe signed.msi; do
    if report=$(osslsigncode verify -CAfile authority.pem -in "$file" 2>&1); then
        grep -q 'Subject: /CN=Quorinex/O=Quorinex' <<<"$report" ||
            fail "$file: the signer is not Quorinex"
    else
        fail "$file does not verify: $(tail -n 3 <<<"$report")"
    fi
done

echo "== one byte changed"
cp program/zelvato.exe changed.exe
python3 -c 'import sys
data = bytearray(open(sys.argv[1], "rb").read())
data[len(data) // 3] ^= 0xFF
open(sys.argv[1], "wb").write(data)' changed.exe
if osslsigncode verify -CAfile authority.pem -in changed.exe >/dev/null 2>&1; then
    fail "a program with one byte changed still verifies"
fi

echo "== the signature removed"
osslsigncode remove-signature -in program/zelvato.exe -out removed.exe >/dev/null
cmp -s removed.exe unsigned.exe || fail "removing the signature does not give the unsigned bytes"

echo "== the signed program under Wine"
make_wine_prefix "$scratch/wine"
drive_program "$scratch/program" || fail "the signed program did not convert"

echo "== the signed package installs"
msiexec /i "$scratch/signed.msi" || fail "the signed package did not install"
[ -f "$WINEPREFIX/drive_c/Program Files/Quorinex/Zelvato/zelvato.exe" ] ||
    fail "the signed package installed no program"

[ "$failed" -eq 0 ] && echo "signed, verified, broken by one byte, removed cleanly, and run"
exit "$failed"
