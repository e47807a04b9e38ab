#!/usr/bin/env bash
# A Windows Installer package under Wine, in a prefix of its own, in its scope: a quiet install
# puts the program, its DLLs and a Start-menu shortcut in place and registers the product; the
# program started from the shortcut's target converts a date; a later version replaces it in
# place; a quiet uninstall leaves nothing of ours; the same version is not installed twice; a
# truncated package fails and installs nothing. For one user (perUser), all of it happens in the
# user's own profile: nothing is written under Program Files or the all-users Start menu, and
# nothing of the program's under HKLM (Windows Installer keeps its record of a per-user product
# under the user's own SID there, as Windows does).
#
#   msi-test.sh SCOPE PACKAGE STAGED_FOLDER VERSION INSTALLER_SOURCE
#       perMachine or perUser, the package, the folder it was built from, its version, and the
#       .wxs that built it (the display in DISPLAY)
set -euo pipefail
scope=$1 msi=$2 stage=$3 version=$4 wxs=$5
source "$(dirname "$0")/package-test.sh"
make_wine_prefix "$scratch/wine"
drive_c=$WINEPREFIX/drive_c
# A folder of Windows' own, as this prefix has it.
known_folder() { winepath -u "$(wine cmd /c "echo %$1%" 2>/dev/null | tr -d '\r')" 2>/dev/null; }
user_programs=$(known_folder LOCALAPPDATA)/Programs
user_start_menu="$(known_folder APPDATA)/Microsoft/Windows/Start Menu/Programs"
uninstall_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall'
case $scope in
    perMachine) maker_folder="$drive_c/Program Files/Quorinex" ;;
    perUser) maker_folder="$user_programs/Quorinex" ;;
    *) echo "usage: msi-test.sh perMachine|perUser PACKAGE STAGED_FOLDER VERSION WXS" >&2; exit 2 ;;
esac
installed=$maker_folder/Zelvato
echo "scope $scope: the program goes to ${installed#"$drive_c/"}"

# The shortcut: for one user in that user's Start menu; for all users in the all-users one or
# (Wine's choice) the installing user's.
shortcut() {
    local menus=("$user_start_menu")
    [ "$scope" = perUser ] ||
        menus+=("$drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs" "$drive_c/users")
    find "${menus[@]}" -iname 'Zelvato.lnk' 2>/dev/null | head -n1
}

# The values of each Programs and Features entry named Zelvato, a blank line after each. (Wine
# writes the entry of a per-user product here too; Windows lists one from the user's own record
# of it.)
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

# A GUID as Windows Installer's registry keys write it ("packed"): the first three groups read
# backwards, each byte of the last two with its digits swapped.
packed() {
    local g=${1//[\{\}-]/}
    printf '%s%s%s' "$(rev <<<"${g:0:8}")" "$(rev <<<"${g:8:4}")" "$(rev <<<"${g:12:4}")"
    # shellcheck disable=SC2001 # a swap of each pair is beyond bash's own substitution
    sed 's/\(.\)\(.\)/\2\1/g' <<<"${g:16}"
}
property() { msiinfo export "$msi" Property | tr -d '\r' | awk -F'\t' -v p="$1" '$1 == p { print $2 }'; }
product_code=$(property ProductCode)
upgrade_code=$(property UpgradeCode)

# What a per-user install must leave alone: the machine's program folders and all-users Start
# menu, file by file, and the keys of HKLM. Windows Installer keeps its record of a per-user
# product under the user's own SID there (as Windows does); and Wine 8's writes the product's
# Programs and Features entry and its upgrade code there too, which Windows keeps in the user's
# profile: those keys are Wine's bookkeeping, not the package's, and are left out here.
machine_state() {
    (cd "$drive_c" && find "Program Files" "Program Files (x86)" "ProgramData" 2>/dev/null | sort)
    wine reg export 'HKLM\Software' "$scratch/hklm.reg" /y >/dev/null 2>&1
    iconv -f UTF-16LE -t UTF-8 "$scratch/hklm.reg" | tr -d '\r' | grep '^\[' |
        grep -v -i -e '\\Installer\\UserData\(\\S-1-5-21-.*\)\?\]$' \
            -e "\\\\Installer\\\\UpgradeCodes\\(\\\\$(packed "$upgrade_code")\\)\\?\\]\$" \
            -e "\\\\Uninstall\\\\$product_code\\]\$" | sort
}
[ "$scope" = perMachine ] || machine_state >"$scratch/machine-before"
echo "== install $version"
msiexec /i "$msi" || fail "the quiet install failed"
for file in zelvato.exe Qt6Core.dll Qt6Gui.dll Qt6Widgets.dll libstdc++-6.dll \
            platforms/qwindows.dll styles/qwindowsvistastyle.dll licenses/qt/LGPL-3.0-only.txt; do
    [ -f "$installed/$file" ] || fail "no $file in ${installed#"$drive_c/"}"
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
# Its size, where the program is and its icon, in the product's own entry (the machine's hive,
# or for one user the user's), and the maker's page.
hive=HKLM
[ "$scope" = perMachine ] || hive=HKCU
own_entry=$(wine reg query \
    "$hive\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\$product_code" 2>/dev/null |
    tr -d '\r')
size=$(( $(find "$installed" -type f -printf '%s\n' | awk '{ t += $1 } END { print t }') / 1024 ))
listed=$(awk '$1 == "EstimatedSize" { print $3 }' <<<"$own_entry")
if [ -z "$listed" ] || [ $((listed)) -le 0 ] || [ $((listed - size)) -gt 1 ] ||
    [ $((size - listed)) -gt 1 ]; then
    fail "the entry's size is ${listed:-none}, where $size KB is installed"
fi
grep -qiF "DisplayIcon    REG_SZ    $(wine_path "$installed")\zelvato.exe,0" <<<"$own_entry" ||
    fail "the entry's icon is not the program's: $own_entry"
grep -qiF "InstallLocation    REG_SZ    $(wine_path "$installed")" <<<"$values" ||
    fail "the entry does not say where the program is: $values"
grep -qE 'URLInfoAbout +REG_SZ +https://' <<<"$values" || fail "the entry has no link to the maker"

if [ "$scope" = perUser ]; then
    # Registered for this user alone, as Windows Installer records a per-user product.
    wine reg query "HKCU\\Software\\Microsoft\\Installer\\Products\\$(packed "$product_code")" \
        >/dev/null 2>&1 || fail "the product is not registered for the installing user"
    wine reg query "HKLM\\Software\\Classes\\Installer\\Products\\$(packed "$product_code")" \
        >/dev/null 2>&1 && fail "the product is registered for the machine"
    # Nothing for all users: no files, and no keys beyond Windows Installer's own record.
    machine_state >"$scratch/machine-after"
    diff "$scratch/machine-before" "$scratch/machine-after" >"$scratch/machine-diff" ||
        fail "the per-user install wrote to the machine:"$'\n'"$(grep '^>' "$scratch/machine-diff")"
    # The package writes no registry keys of its own, in either scope, but the two values of
    # its Programs and Features entry (in the user's hive here).
    keys=$(msiinfo export "$msi" Registry | tr -d '\r' | sed -n '4,$p' | cut -f3 | sort -u)
    [ "$keys" = 'Software\Microsoft\Windows\CurrentVersion\Uninstall\[ProductCode]' ] ||
        fail "the package writes keys of its own: $keys"
fi

echo "== the program, from the shortcut's target"
target=$( (strings "$link"; strings -e l "$link") | grep -i '^[a-z]:\\.*zelvato\.exe$' | head -n1)
target_dir=$(winepath -u "${target%\\*}" 2>/dev/null | tr -d '\r')
[ "$(realpath "$target_dir")" = "$(realpath "$installed")" ] ||
    fail "the shortcut points at $target"
drive_program "$target_dir" || fail "the installed program did not convert"

echo "== the same version again, built anew"
# One product code per version: Windows refuses the package (1638); Wine's msiexec takes it as
# the installed product again. Either way there is one product.
bash "$here/../../../scripts/windows-msi.sh" "$wxs" "$stage" "$version" "$scope" "$scratch/again.msi"
msiexec /i "$scratch/again.msi" && echo "msiexec: status 0" || echo "msiexec: status $?"
[ "$(products)" = "$version Quorinex" ] || fail "after installing it again: $(products)"

echo "== the same release with a later fourth field"
# Windows Installer compares the first three fields alone: 2.0.0.1 is the product 2.0.0.0 is, and
# can be neither a second product beside it nor an upgrade of it. Windows refuses it (1638);
# Wine's msiexec takes it as the installed product again. Either way there is one product.
IFS=. read -r major minor patch build <<<"$version"
rebuilt=$major.$minor.$patch.$((build + 1))
bash "$here/../../../scripts/windows-msi.sh" "$wxs" "$stage" "$rebuilt" "$scope" "$scratch/rebuilt.msi"
msiexec /i "$scratch/rebuilt.msi" && echo "msiexec: status 0" || echo "msiexec: status $?"
case $(products) in
    "$version Quorinex" | "$rebuilt Quorinex") ;;
    *) fail "after installing $rebuilt over $version: $(products)" ;;
esac

echo "== the other scope's package: another product"
# One user's own copy and the machine's are told apart: each scope's package has a product code
# and a package code of its own, for the same version built from the same files (this scope's
# built anew above, as the other is here).
case $scope in perMachine) other=perUser ;; *) other=perMachine ;; esac
bash "$here/../../../scripts/windows-msi.sh" "$wxs" "$stage" "$version" "$other" "$scratch/other.msi"
package_code_of() { msiinfo suminfo "$1" | sed -n 's/^Revision number (UUID): //p'; }
other_code=$(msi="$scratch/other.msi" property ProductCode)
this_code=$(msi="$scratch/again.msi" property ProductCode)
if [ -z "$other_code" ] || [ "$other_code" = "$this_code" ]; then
    fail "the $other package's product code is this one's: $other_code"
fi
[ "$(package_code_of "$scratch/other.msi")" != "$(package_code_of "$scratch/again.msi")" ] ||
    fail "the $other package's package code is this one's"

echo "== a later version over it"
# Windows Installer compares the first three fields of a version: the next patch level.
IFS=. read -r major minor patch _ <<<"$version"
later=$major.$minor.$((patch + 1)).0
bash "$here/../../../scripts/windows-msi.sh" "$wxs" "$stage" "$later" "$scope" "$scratch/later.msi"
msiexec /i "$scratch/later.msi" || fail "the upgrade failed"
[ "$(products)" = "$later Quorinex" ] || fail "after the upgrade: $(products)"
[ -f "$installed/zelvato.exe" ] || fail "the upgrade took the program away"

echo "== uninstall"
msiexec /x "$scratch/later.msi" || fail "the quiet uninstall failed"
[ ! -e "$maker_folder" ] || fail "${maker_folder#"$drive_c/"} is left"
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
[ ! -e "$maker_folder" ] || fail "the truncated package left files"

echo "== opened as a person opens it: its pages"
# The package's own pages (the welcome, the progress, the finish), then, opened again, the
# removal page and its finish: each a window of its own, titled as the setup is, the progress
# page "at work" (there is nothing to answer on it). Saved to look at where
# ZELVATO_SCREENSHOT_DIR is set.
setup_title="Zelvato Setup"
page_shown() { xdotool search --onlyvisible --name "^$setup_title\$" 2>/dev/null | head -n1; }
answer_page() { # NAME: waits for a page, saves it, and presses its default button
    local window
    window=$(until_true_output 60 page_shown) || { fail "no page $1"; return 1; }
    if [ -n "${ZELVATO_SCREENSHOT_DIR:-}" ]; then
        mkdir -p "$ZELVATO_SCREENSHOT_DIR"
        import -window "$window" "$ZELVATO_SCREENSHOT_DIR/installer-$scope-$1.png"
    fi
    # As a person's key: to the window that has the keyboard (Wine takes no key sent to a window).
    xdotool windowactivate --sync "$window" key Return >/dev/null 2>&1 || true
    # Gone before the next one is looked for.
    until_true 30 sh -c "! xdotool search --onlyvisible --name '^$setup_title\$' 2>/dev/null |
        grep -qx '$window'" || { fail "the page $1 stayed after Enter"; return 1; }
}
until_true_output() { # SECONDS COMMAND...: the command's output once it gives one
    local tries=$(($1 * 10)) out
    shift
    while [ "$tries" -gt 0 ]; do
        out=$("$@") && [ -n "$out" ] && { echo "$out"; return 0; }
        tries=$((tries - 1))
        sleep 0.1
    done
    return 1
}
(wine msiexec /i "$(wine_path "$msi")" >/dev/null 2>&1; echo "$?" >"$scratch/shown.status") &
if answer_page welcome; then answer_page installed || true; fi
until_true 60 test -s "$scratch/shown.status" || fail "the installer did not end"
[ "$(cat "$scratch/shown.status" 2>/dev/null)" = 0 ] || fail "the installer ended with $(cat "$scratch/shown.status")"
[ -f "$installed/zelvato.exe" ] || fail "installed from its pages, there is no program"
rm -f "$scratch/shown.status"
(wine msiexec /i "$(wine_path "$msi")" >/dev/null 2>&1; echo "$?" >"$scratch/shown.status") &
if answer_page remove; then answer_page removed || true; fi
until_true 60 test -s "$scratch/shown.status" || fail "the removal did not end"
[ ! -e "$maker_folder" ] || fail "removed from its pages, ${maker_folder#"$drive_c/"} is left"
[ -z "$(products)" ] || fail "removed from its pages, Programs and Features lists: $(products)"

echo "== a quiet install shows no page"
msiexec /i "$msi" &
quiet=$!
while kill -0 "$quiet" 2>/dev/null; do
    [ -z "$(page_shown)" ] || { fail "a quiet install showed a page"; break; }
    sleep 0.1
done
wait "$quiet" || fail "the quiet install failed"
msiexec /x "$msi" || fail "the quiet uninstall failed"

[ "$failed" -eq 0 ] && echo "the package installs, upgrades and uninstalls cleanly"
exit "$failed"
