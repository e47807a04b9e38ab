#!/usr/bin/env bash
# Authenticode signing, with a throwaway certificate authority and code-signing certificate made
# here by openssl: a copy of the staged program is packed as scripts/windows.sh packs a release,
# with that key; every package it ships verifies against that authority and names Quorinex as the
# signer (both installer packages, and the program inside the zip and inside each installer);
# one byte changed breaks the signature; removing the signature gives back the unsigned bytes;
# the signed program starts and converts under Wine, and the signed package installs.
#
#   sign-test.sh STAGED_FOLDER INSTALLER_SOURCE VERSION HOME_PAGE      (the display in DISPLAY)
set -euo pipefail
stage=$(realpath "$1") wxs=$(realpath "$2") version=$3 homepage=$4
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

echo "== a release packed as the Windows command packs it, signed"
name=$(basename "$stage")
mkdir release
cp -r "$stage" "release/$name"
cp "$stage/zelvato.exe" unsigned.exe
SOURCE_DATE_EPOCH=1700000000 bash "$here/../../../scripts/windows-pack.sh" "release/$name" \
    "$wxs" "$version" "$homepage" released
program=$scratch/release/$name

# verify WHAT FILE: the file's signature, by the throwaway authority, of Quorinex.
verify() {
    local report
    if report=$(osslsigncode verify -CAfile authority.pem -in "$2" 2>&1); then
        grep -q 'Subject: /CN=Quorinex/O=Quorinex' <<<"$report" || fail "$1: the signer is not Quorinex"
    else
        fail "$1 does not verify: $(tail -n 3 <<<"$report")"
    fi
}
mapfile -t shipped < <(cd released && awk '{print $2}' SHA256SUMS)
[ "${#shipped[@]}" -eq 3 ] || fail "the release ships ${#shipped[@]} packages: ${shipped[*]}"
(cd released && sha256sum --check --quiet SHA256SUMS) || fail "the checksums do not match"
for package in "${shipped[@]}"; do
    mkdir "out-$package"
    case $package in
        *.msi)
            verify "$package" "released/$package"
            (cd "out-$package" && msiextract "../released/$package" >/dev/null) ;;
        *.zip) (cd "out-$package" && unzip -q "../released/$package") ;;
        *) fail "the release ships $package, which is neither a zip nor an installer" ;;
    esac
    inside=$(find "out-$package" -name zelvato.exe)
    if [ -n "$inside" ]; then
        verify "the program in $package" "$inside"
    else
        fail "$package holds no zelvato.exe"
    fi
done
verify "the staged program" "$program/zelvato.exe"

echo "== one byte changed"
cp "$program/zelvato.exe" changed.exe
python3 -c 'import sys
data = bytearray(open(sys.argv[1], "rb").read())
data[len(data) // 3] ^= 0xFF
open(sys.argv[1], "wb").write(data)' changed.exe
if osslsigncode verify -CAfile authority.pem -in changed.exe >/dev/null 2>&1; then
    fail "a program with one byte changed still verifies"
fi

echo "== the signature removed"
osslsigncode remove-signature -in "$program/zelvato.exe" -out removed.exe >/dev/null
cmp -s removed.exe unsigned.exe || fail "removing the signature does not give the unsigned bytes"

echo "== the signed program under Wine"
make_wine_prefix "$scratch/wine"
drive_program "$program" || fail "the signed program did not convert"

echo "== the signed package installs"
msiexec /i "$scratch/released/$name.msi" || fail "the signed package did not install"
[ -f "$WINEPREFIX/drive_c/Program Files/Quorinex/Zelvato/zelvato.exe" ] ||
    fail "the signed package installed no program"

[ "$failed" -eq 0 ] && echo "signed, verified, broken by one byte, removed cleanly, and run"
exit "$failed"
