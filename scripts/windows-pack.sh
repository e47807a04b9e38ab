#!/usr/bin/env bash
# Packs a staged Windows program folder three times into DIST: NAME.zip, ready to unzip and run;
# NAME.msi, the Windows Installer package for all users; NAME-user.msi, the same for the
# installing user alone; and SHA256SUMS for the three. NAME is the folder's name. With a signing
# key (scripts/windows-sign.sh) the program is signed before it is packed, and each installer
# package once it is built: every package shipped carries the signed program, and each installer
# is itself signed.
#
#   windows-pack.sh STAGED_FOLDER INSTALLER_SOURCE VERSION HOME_PAGE DIST
#
# scripts/windows.sh runs it on the folder it stages; the signing suite on a copy, with a
# throwaway key.
set -euo pipefail
folder=$(realpath "$1") wxs=$(realpath "$2") version=$3 homepage=$4 dist=$(realpath -m "$5")
source "$(dirname "$0")/lib.sh"
name=$(basename "$folder")
sign() { [ -z "${ZELVATO_SIGN_PKCS12:-}" ] || bash scripts/windows-sign.sh "$homepage" "$@"; }
[ -n "${ZELVATO_SIGN_PKCS12:-}" ] ||
    echo "Not signed: set ZELVATO_SIGN_PKCS12 and ZELVATO_SIGN_PASSWORD_FILE to sign the program"
sign "$folder/zelvato.exe"
# One time and one set of permissions for everything packed, whenever and however it was built.
find "$folder" -type d -exec chmod 0755 {} +
find "$folder" -type f -exec chmod 0644 {} +
find "$folder" -exec touch -h -d "@$SOURCE_DATE_EPOCH" {} +

mkdir -p "$dist"
packages=("$name.msi" "$name-user.msi" "$name.zip")
(cd "$dist" && rm -f "${packages[@]}")
bash scripts/windows-msi.sh "$wxs" "$folder" "$version" perMachine "$dist/$name.msi"
bash scripts/windows-msi.sh "$wxs" "$folder" "$version" perUser "$dist/$name-user.msi"
sign "$dist/$name.msi" "$dist/$name-user.msi"
zip=$dist/$name.zip
(cd "$(dirname "$folder")" && find "$name" -type f | LC_ALL=C sort >"$dist/zip-files.part" &&
    cmake -E tar cf "$zip" --format=zip --files-from="$dist/zip-files.part")
rm "$dist/zip-files.part"
# Debian's tool for it takes out what the archiver records of the machine (owners, access
# times); DOS times are local times, so it writes them in UTC.
TZ=UTC strip-nondeterminism --type zip --timestamp "$SOURCE_DATE_EPOCH" "$zip" >/dev/null
# The checksums of what this command makes, for whoever downloads them to compare.
(cd "$dist" && sha256sum "${packages[@]}" >SHA256SUMS && du -k "${packages[@]}")
