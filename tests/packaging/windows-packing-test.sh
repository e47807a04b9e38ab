#!/usr/bin/env bash
# shellcheck disable=SC2016 # the planted substitutions are perl's, their $1 its own
# The Windows release's packing scripts (scripts/windows-pack.sh, windows-msi.sh, windows-sign.sh)
# on a stand-in program folder, on this machine, without Wine:
#   - a release packed in other time zones (Tehran, UTC+14, Newfoundland) is the one packed in
#     UTC, byte for byte, and its installers are dated SOURCE_DATE_EPOCH and titled with the
#     product and its version;
#   - an installer's package code names its files: built again from the same files, the same
#     code; from other files at the same version, another, for the same product; the other scope
#     is another product and another package;
#   - a signature names the program and the maker's address (what the elevation prompt and the
#     file's properties show), on the program and on each installer;
#   - the package managers' manifests and the bills of materials made of the release are valid
#     by their official schemas and agree with the packages; a wrong hash, product code or
#     version, a package that changed without its manifest, or a file its bill leaves out, fails
#     their check.
#
#   windows-packing-test.sh INSTALLER_SOURCE VERSION HOME_PAGE RELEASE_FACTS
set -euo pipefail
wxs=$(realpath "$1") version=$2 homepage=$3 facts=$(realpath "$4")
root=$(cd "$(dirname "$0")/../.." && pwd)
source "$root/tests/support/script-test.sh"
export SOURCE_DATE_EPOCH=1700000000
cd "$scratch"

# A stand-in for the staged program: a Windows program of its own, and files where the release
# has its libraries.
name=zelvato-$version-win64
stage=$scratch/stage/$name
mkdir -p "$stage/platforms"
printf 'int main(void) { return 0; }\n' >main.c
x86_64-w64-mingw32-gcc -o "$stage/zelvato.exe" main.c
head -c 4096 /dev/zero >"$stage/Qt6Core.dll"
head -c 2048 /dev/zero >"$stage/platforms/qwindows.dll"
printf 'Zelvato\r\n' >"$stage/README.txt"

# pack TZ FOLDER: the stand-in packed as the release is (unsigned), in that time zone, into FOLDER.
pack() {
    rm -rf "copy-$2" && mkdir "copy-$2" && cp -r "$stage" "copy-$2/$name"
    TZ=$1 bash "$root/scripts/windows-pack.sh" "copy-$2/$name" "$wxs" "$version" "$homepage" \
        "$2" >/dev/null
}

echo "== packed in other time zones"
pack UTC utc
for zone in Asia/Tehran Pacific/Kiritimati America/St_Johns; do
    folder=${zone//\//-}
    pack "$zone" "$folder" || { fail "packing in $zone failed"; continue; }
    diff utc/SHA256SUMS "$folder/SHA256SUMS" >/dev/null ||
        fail "packed in $zone, the release differs from UTC's:"$'\n'"$(diff utc/SHA256SUMS \
            "$folder/SHA256SUMS")"
done
for msi in utc/*.msi; do
    # What Explorer shows of the file names the product and its version.
    msiinfo suminfo "$msi" | grep -qx "Title: Zelvato $version" ||
        fail "$(basename "$msi")'s title is $(msiinfo suminfo "$msi" | sed -n 's/^Title: //p')"
    dates=$(TZ=UTC msiinfo suminfo "$msi" | sed -n 's/^\(Created\|Last saved\): //p' | sort -u)
    [ "$dates" = "$(TZ=UTC date -d "@$SOURCE_DATE_EPOCH" '+%a %b %e %H:%M:%S %Y')" ] ||
        fail "$(basename "$msi") is dated $dates, not at SOURCE_DATE_EPOCH"
done

echo "== package and product codes"
build() { bash "$root/scripts/windows-msi.sh" "$wxs" "$1" "$version" "$2" "$3"; }
package_code() { msiinfo suminfo "$1" | sed -n 's/^Revision number (UUID): //p'; }
product_code() {
    msiinfo export "$1" Property | tr -d '\r' | awk -F'\t' '$1 == "ProductCode" { print $2 }'
}
build "$stage" perMachine first.msi
build "$stage" perMachine again.msi
[ "$(package_code again.msi)" = "$(package_code first.msi)" ] ||
    fail "the same files gave another package code"
mkdir -p other && cp -r "$stage" "other/$name"
printf '\001' >>"other/$name/Qt6Core.dll"
build "other/$name" perMachine changed.msi
[ "$(product_code changed.msi)" = "$(product_code first.msi)" ] ||
    fail "other files at the same version are another product"
[ "$(package_code changed.msi)" != "$(package_code first.msi)" ] ||
    fail "other files at the same version kept the package code"
build "$stage" perUser user.msi
[ "$(product_code user.msi)" != "$(product_code first.msi)" ] ||
    fail "the per-user package is the all-users product"
[ "$(package_code user.msi)" != "$(package_code first.msi)" ] ||
    fail "the per-user package has the all-users package code"
for code in "$(package_code first.msi)" "$(product_code first.msi)"; do
    [[ $code =~ ^\{?[0-9A-F]{8}(-[0-9A-F]{4}){3}-[0-9A-F]{12}\}?$ ]] || fail "not a GUID: $code"
done

echo "== the package managers' manifests and the bills of materials"
# What Qt for Windows is built from, as scripts/windows-qt.sh leaves it, in small, and the
# toolchain's versions as scripts/windows.sh lists them (this machine need have no MinGW-w64).
mkdir -p qt-source/debian/patches qt-prefix/licenses/3rdparty/zlib
echo "qt6-base (6.4.2+dfsg-10) unstable; urgency=medium" >qt-source/debian/changelog
echo "a-debian-patch.diff" >qt-source/debian/patches/series
printf '{"Id": "zlib", "Name": "zlib", "Version": "1.2.13", "LicenseId": "Zlib"}\n' \
    >qt-prefix/licenses/3rdparty/zlib/qt_attribution.json
manifests=(/usr/bin/python3 "$root/scripts/windows-manifests.py")
printf '%s\n' 'gcc-mingw-w64-x86-64-posix 12.2.0-14+25.2 25.2' \
    'mingw-w64-x86-64-dev 10.0.0-3 10.0.0-3' >toolchain.txt
"${manifests[@]}" write "$facts" utc qt-source qt-prefix toolchain.txt
schemas=$root/tests/packaging/schemas
output=$("${manifests[@]}" check utc "$schemas" 2>&1) ||
    fail "the manifests of the release as made fail their check:"$'\n'"$output"
# A runtime library is named by the source package it was built from, at that package's version
# (gcc-mingw-w64's differs from its binary packages').
grep -qF '"referenceLocator": "pkg:deb/debian/gcc-mingw-w64@25.2?arch=source"' \
    "utc/$name.zip.spdx.json" || fail "GCC's runtime is not named by its source package's version"
installer=$(find utc/winget -name '*.installer.yaml')
# plant_manifest NAME FILE PERL PATTERN: the fault, the check expected to fail saying PATTERN,
# then the release as it was.
plant_manifest() {
    rm -rf planted && cp -r utc planted
    perl -0pi -e "$3" "planted/${2#utc/}"
    if output=$("${manifests[@]}" check planted "$schemas" 2>&1); then
        fail "$1: the manifests' check passed"
    elif ! grep -qF -- "$4" <<<"$output"; then
        fail "$1: the check failed without saying \"$4\":"$'\n'"$output"
    fi
}
plant_manifest "a wrong hash" "$installer" 's/(InstallerSha256: )[0-9A-F]/${1}0/' \
    "installer's hash is not"
plant_manifest "a wrong product code" "$installer" 's/(ProductCode: .\{)[0-9A-F]/${1}0/' \
    "product code is not"
plant_manifest "a wrong version" utc/scoop/zelvato.json 's/"version": "[^"]*"/"version": "9.9"/' \
    "the Scoop manifest's version is 9.9"
plant_manifest "a scope the schema has not" "$installer" 's/Scope: user/Scope: everyone/' \
    "'everyone' is not one of"
plant_manifest "a file the bill of materials leaves out" "utc/$name.zip.spdx.json" \
    's/"fileName": "\.\/platforms\/qwindows\.dll"/"fileName": ".\/platforms\/other.dll"/' \
    "platforms/qwindows.dll is in the package, not in the document"
# A package built again, with another file, and its manifests not made again.
rm -rf planted && cp -r utc planted
(cd stage && printf 'x' >"$name/extra.txt" && python3 -c 'import sys, zipfile
zipfile.ZipFile(sys.argv[1], "a").write(sys.argv[2])' "../planted/$name.zip" "$name/extra.txt")
rm "stage/$name/extra.txt"
if output=$("${manifests[@]}" check planted "$schemas" 2>&1); then
    fail "a changed package: the manifests' check passed"
elif ! grep -qF "hash is not" <<<"$output"; then
    fail "a changed package: the check failed without naming the hash:"$'\n'"$output"
fi

echo "== signed: the program's name and the maker's address"
openssl req -x509 -new -newkey rsa:2048 -nodes -keyout signer.key -out signer.pem -days 2 \
    -subj "/CN=Quorinex/O=Quorinex" -addext extendedKeyUsage=codeSigning 2>/dev/null
openssl rand -hex 16 >password
openssl pkcs12 -export -inkey signer.key -in signer.pem -out signer.p12 -passout file:password
rm -rf signed && mkdir signed && cp -r "$stage" "signed/$name"
ZELVATO_SIGN_PKCS12=$scratch/signer.p12 ZELVATO_SIGN_PASSWORD_FILE=$scratch/password \
    bash "$root/scripts/windows-pack.sh" "signed/$name" "$wxs" "$version" "$homepage" \
    signed-dist >/dev/null
for file in "signed/$name/zelvato.exe" signed-dist/*.msi; do
    report=$(osslsigncode verify -CAfile signer.pem -in "$file" 2>&1) ||
        { fail "$(basename "$file") does not verify: $(tail -n 3 <<<"$report")"; continue; }
    grep -qx $'\tText description: Zelvato' <<<"$report" ||
        fail "$(basename "$file")'s signature does not name the program Zelvato"
    grep -qxF $'\tURL description: '"$homepage" <<<"$report" ||
        fail "$(basename "$file")'s signature does not give the address $homepage"
done

finish
