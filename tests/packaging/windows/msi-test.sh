#!/usr/bin/env bash
# The Windows Installer package under Wine, in a prefix of its own: a quiet install puts the
# program, its DLLs and a Start-menu shortcut in place and registers the product; the program
# started from the shortcut's target converts a date; a later version replaces it in place; a
# quiet uninstall leaves nothing of ours; the same version is not installed twice; a truncated
# package fails and installs nothing.
#
#   msi-test.sh PACKAGE STAGED_FOLDER VERSION INSTALLER_SOURCE
#       the package, the folder it was built from, its version, and the .wxs that built it
#       (the display in DISPLAY)
set -euo pipefail
msi=$1 stage=$2 version=$3 wxs=$4
source "$(dirname "$0")/package-test.sh"
make_wine_prefix "$scratch/wine"
drive_c=$WINEPREFIX/drive_c
installed="$drive_c/Program Files/Quorinex/Zelvato"
uninstall_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall'

# The shortcut, in the Start menu of all users or (Wine's choice) of the installing user.
shortcut() {
    find "$drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs" \
         "$drive_c/users" -iname 'Zelvato.lnk' 2>/dev/null | head -n1
}

# The values of each Programs and Features entry named Zelvato, a blank line after each.
entries() {
    local key values
    for key in $(wine reg query "$uninstall_key" 2>/dev/null | tr -d '\r' | grep -i '\\{'); do
        values=$(wine reg query "$key" 2>/dev/null | tr -d '\r')
        if grep -qE 'DisplayName +REG_SZ +Zelvato$' <<<"$values"; then
            printf '%s\n\n' "$values"
        fi
    done
}

# The same entries, as "DisplayVersion Publisher" lines.
products() {
    entries | awk '$1 == "DisplayVersion" {v = $3} $1 == "Publisher" {p = $3}
                   /^$/ && v != "" {print v, p; v = p = ""}'
}

echo "== install $version"
msiexec /i "$msi" || fail "the quiet install failed"
for file in zelvato.exe Qt6Core.dll Qt6Gui.dll Qt6Widgets.dll libstdc++-6.dll \
            platforms/qwindows.dll styles/qwindowsvistastyle.dll licenses/qt/LGPL-3.0-only.txt; do
    [ -f "$installed/$file" ] || fail "no $file in Program Files\\Quorinex\\Zelvato"
done
link=$(shortcut)
[ -n "$link" ] || fail "no Start-menu shortcut"
[ "$(products)" = "$version Quorinex" ] || fail "Programs and Features lists: $(products)"
# Programs and Features offers no "Change" (there is nothing to change) and says what it is.
properties=$(msiinfo export "$msi" Property | tr -d '\r')
grep -qx $'ARPNOMODIFY\t1' <<<"$properties" || fail "the package lets Windows offer Change"
grep -qx $'ARPCOMMENTS\tConvert dates between the Gregorian and the Solar Hijri (Iranian) calendars' \
    <<<"$properties" || fail "the package has no comments for Programs and Features"
values=$(entries)
grep -qE 'NoModify +REG_DWORD +0x1$' <<<"$values" || fail "the entry offers Change: $values"
grep -qE 'Comments +REG_SZ +Convert dates between' <<<"$values" || fail "the entry has no comments"

echo "== the program, from the shortcut's target"
target=$( (strings "$link"; strings -e l "$link") | grep -i '^[a-z]:\\.*zelvato\.exe$' | head -n1)
target_dir=$(winepath -u "${target%\\*}" 2>/dev/null | tr -d '\r')
[ "$(realpath "$target_dir")" = "$(realpath "$installed")" ] ||
    fail "the shortcut points at $target"
drive_program "$target_dir" || fail "the installed program did not convert"

echo "== the same version again, built anew"
# One product code per version: Windows refuses the package (1638); Wine's msiexec takes it as
# the installed product again. Either way there is one product.
bash "$here/../../../scripts/windows-msi.sh" "$wxs" "$stage" "$version" "$scratch/again.msi"
msiexec /i "$scratch/again.msi" && echo "msiexec: status 0" || echo "msiexec: status $?"
[ "$(products)" = "$version Quorinex" ] || fail "after installing it again: $(products)"

echo "== a later version over it"
# Windows Installer compares the first three fields of a version: the next patch level.
IFS=. read -r major minor patch _ <<<"$version"
later=$major.$minor.$((patch + 1)).0
bash "$here/../../../scripts/windows-msi.sh" "$wxs" "$stage" "$later" "$scratch/later.msi"
msiexec /i "$scratch/later.msi" || fail "the upgrade failed"
[ "$(products)" = "$later Quorinex" ] || fail "after the upgrade: $(products)"
[ -f "$installed/zelvato.exe" ] || fail "the upgrade took the program away"

echo "== uninstall"
msiexec /x "$scratch/later.msi" || fail "the quiet uninstall failed"
[ ! -e "$drive_c/Program Files/Quorinex" ] || fail "Program Files\\Quorinex is left"
[ -z "$(shortcut)" ] || fail "the shortcut is left"
[ -z "$(products)" ] || fail "Programs and Features still lists: $(products)"
wine reg query 'HKLM\Software\Quorinex' >/dev/null 2>&1 && fail "HKLM\\Software\\Quorinex is left"

echo "== a truncated package"
head -c 200000 "$msi" >"$scratch/truncated.msi"
if msiexec /i "$scratch/truncated.msi"; then
    fail "msiexec took a truncated package"
else
    echo "msiexec refused it with status $?"
fi
[ ! -e "$drive_c/Program Files/Quorinex" ] || fail "the truncated package left files"

[ "$failed" -eq 0 ] && echo "the package installs, upgrades and uninstalls cleanly"
exit "$failed"
