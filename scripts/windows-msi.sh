#!/usr/bin/env bash
# Builds the Windows Installer package from a staged program folder, with wixl (msitools).
#
#   windows-msi.sh INSTALLER_SOURCE STAGED_FOLDER VERSION SCOPE OUTPUT.msi
#
# INSTALLER_SOURCE is the .wxs that CMake configures from resources/windows/zelvato.wxs.in;
# SCOPE is perMachine (for all users) or perUser (for the installing user alone).
# scripts/windows.sh runs it for the release; the installer test runs it again for a later
# version.
set -euo pipefail
wxs=$(realpath "$1") folder=$(realpath "$2") version=$3 scope=$4 output=$(realpath -m "$5")
case $scope in
    perMachine | perUser) ;;
    *) echo "windows-msi.sh: the scope is perMachine or perUser, not $scope" >&2; exit 2 ;;
esac
root=$(cd "$(dirname "$0")/.." && pwd)

# One product code per version and scope, the same each time it is built: Windows Installer
# compares only the first three fields of a version, so 2.0.0.1 is the same product as 2.0.0.0,
# which it can neither be installed beside nor upgrade. The two scopes are two products, so that
# one user's own copy and the machine's are told apart; the machine-wide codes are what they were
# before there were two scopes. The package code names these exact bytes: the same files,
# installer source, pages and scope give the same code, other files, source or pages, or the
# other scope another one (Windows Installer tells packages apart by it).
files=$( { cd "$folder" && find . -type f ! -path ./README.txt -print0 | LC_ALL=C sort -z |
           xargs -0 sha256sum; cat "$wxs" "$root/scripts/msi-dialogs.py"; } |
         sha256sum | cut -d' ' -f1)
# What Programs and Features shows as its size: the installed files, in kilobytes.
size_kb=$(find "$folder" -type f ! -path "$folder/README.txt" -printf '%s\n' |
          awk '{ total += $1 } END { printf "%d", (total + 1023) / 1024 }')
read -r product_code package_code < <(python3 -c 'import sys, uuid
upgrade, version, files, scope = uuid.UUID(sys.argv[1]), sys.argv[2], sys.argv[3], sys.argv[4]
scoped = "" if scope == "perMachine" else " " + scope
product, package = ".".join(version.split(".")[:3]) + scoped, version + " " + files + scoped
print(*(str(uuid.uuid5(upgrade, name)).upper() for name in (product, package)))' \
    "$(sed -n 's/.*UpgradeCode="\([0-9A-F-]*\)".*/\1/p' "$wxs")" "$version" "$files" "$scope")

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
# wixl takes sources relative to where it runs: the folder's parent.
cd "$(dirname "$folder")"
name=$(basename "$folder")
# In byte order: wixl-heat makes a directory each time the path's folder changes, so an order
# that interleaves two folders (fa_IR's collation does) would make the same folder twice.
find "$name" -type f ! -path "$name/zelvato.exe" ! -path "$name/README.txt" | LC_ALL=C sort |
    wixl-heat -p "$name/" --component-group ProgramFiles --var var.ProgramDir \
        --directory-ref INSTALLDIR --win64 >"$scratch/files.wxs"
python3 "$root/scripts/msi-fixed.py" directory-ids "$scratch/files.wxs"
cp "$root/resources/icons/zelvato.ico" "$scratch/"
# wixl dates the package by the clock: a stopped clock at SOURCE_DATE_EPOCH, when it is set.
# (faketime's -f takes the time as an absolute one that stands still; without -f the clock only
# starts there and runs on, so the date would depend on how long wixl takes to read it.)
clock=()
if [ -n "${SOURCE_DATE_EPOCH:-}" ]; then
    clock=(env TZ=UTC faketime -f "$(date -u -d "@$SOURCE_DATE_EPOCH" '+%Y-%m-%d %H:%M:%S')")
fi
"${clock[@]}" wixl -a x64 -D Win64=yes -D Scope="$scope" -D Version="$version" \
    -D ProductCode="$product_code" \
    -D ProgramDir="$name" -D IconFile="$(realpath --relative-to=. "$scratch/zelvato.ico")" \
    -o "$output" "$wxs" "$scratch/files.wxs" 2>&1 |
    grep -v -e '^$' -e 'builder.vala.*unimplemented' >&2 || true
[ -s "$output" ] || { echo "wixl made no package" >&2; exit 1; }
# The pages a user who opens the package sees, which wixl does not author, and what Programs and
# Features shows of the installed program; on the same stopped clock.
"${clock[@]}" /usr/bin/python3 "$root/scripts/msi-dialogs.py" "$output" "$size_kb"
python3 "$root/scripts/msi-fixed.py" package-code "$output" "$package_code"
python3 "$root/scripts/msi-fixed.py" title "$output" "Zelvato $version"
[ -z "${SOURCE_DATE_EPOCH:-}" ] ||
    python3 "$root/scripts/msi-fixed.py" dated "$output" "$SOURCE_DATE_EPOCH"
