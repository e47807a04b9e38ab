#!/usr/bin/env bash
# The Windows program as it ships: a 64-bit GUI executable with one manifest, its version and its
# two icon groups, and nothing imported that is neither part of Windows nor in the folder.
#
#   check-executable.sh VERSION FOLDER
set -euo pipefail
version=$1
app=$2
exe=$app/zelvato.exe
objdump=x86_64-w64-mingw32-objdump
failed=0
fail() { echo "FAIL: $*"; failed=1; }

headers=$($objdump -f -p "$exe")
grep -q '^architecture: i386:x86-64' <<<"$headers" || fail "not an x86-64 executable"
grep -qE '^Magic[[:space:]]+020b[[:space:]]+\(PE32\+\)' <<<"$headers" || fail "not a PE32+ executable"
grep -qE '^Subsystem[[:space:]]+0*2[[:space:]]' <<<"$headers" || fail "not the GUI subsystem"

# Resources, listed by wrestool: type 14 is an icon group, 24 a manifest, 16 a version.
resources=$(wrestool -l "$exe")
echo "$resources"
grep -qi -- "--type=14 --name='MAINICON'" <<<"$resources" || fail "no MAINICON icon group"
grep -qi -- "--type=14 --name='QUORINEX'" <<<"$resources" || fail "no QUORINEX icon group"
[ "$(grep -c -- '--type=24' <<<"$resources")" -eq 1 ] || fail "not exactly one manifest"
[ "$(grep -c -- '--type=16' <<<"$resources")" -eq 1 ] || fail "not exactly one version resource"

manifest=$(wrestool -x --raw --type=24 "$exe" | tr -d '\r')
grep -q 'name="Microsoft.Windows.Common-Controls" version="6.0.0.0"' <<<"$manifest" ||
    fail "manifest: no common controls 6"
grep -q 'requestedExecutionLevel level="asInvoker" uiAccess="false"' <<<"$manifest" ||
    fail "manifest: not asInvoker"
grep -q '>PerMonitorV2</dpiAwareness>' <<<"$manifest" || fail "manifest: not PerMonitorV2"

# The version resource holds its strings in UTF-16; both versions are the project's.
strings_utf16=$(wrestool -x --raw --type=16 "$exe" | iconv -f UTF-16LE -t UTF-8 -c | tr -c '[:print:]' '\n' | grep -v '^$')
for key in FileVersion ProductVersion; do
    grep -A1 -x "$key" <<<"$strings_utf16" | grep -qx "$version" || fail "$key is not $version"
done
# The file's properties name the maker's copyright.
copyright=$(wrestool -x --raw --type=16 "$exe" | iconv -f UTF-16LE -t UTF-8 -c | tr '\0' '\n' |
            grep -av '^$' | grep -a -A1 'LegalCopyright$' | tail -n1 || true)
# Its years run from the first release's, 2026, to this one's: the year its files are dated
# (SOURCE_DATE_EPOCH, as packed).
year=$(TZ=UTC date -r "$exe" +%Y)
years=2026
[ "$year" = 2026 ] || years=2026-$year
[ "$copyright" = "Copyright © $years Quorinex Ltd" ] || fail "LegalCopyright is '$copyright'"

# Every DLL that anything in the folder imports is shipped beside it or is part of Windows.
system_dlls='^(kernel32|user32|gdi32|shell32|ole32|oleaut32|advapi32|comdlg32|imm32|winmm|ws2_32|uxtheme|dwmapi|version|shlwapi|userenv|netapi32|mpr|setupapi|wtsapi32|d3d9|d3d11|dxgi|dwrite|shcore|authz|msvcrt|comctl32|usp10|crypt32|bcrypt|ntdll|api-ms-win-.*)\.dll$'
while IFS= read -r -d '' binary; do
    while read -r dll; do
        lower=$(tr '[:upper:]' '[:lower:]' <<<"$dll")
        if [ -f "$app/$dll" ] || grep -qE "$system_dlls" <<<"$lower"; then
            continue
        fi
        fail "${binary#"$app"/} imports $dll, which is neither shipped nor part of Windows"
    done < <($objdump -p "$binary" | sed -n 's/^[[:space:]]*DLL Name: //p')
done < <(find "$app" -iname '*.exe' -print0 -o -iname '*.dll' -print0)

[ -f "$app/platforms/qwindows.dll" ] || fail "no platforms/qwindows.dll"
[ -f "$app/styles/qwindowsvistastyle.dll" ] || fail "no styles/qwindowsvistastyle.dll"
[ -f "$app/licenses/qt/LGPL-3.0-only.txt" ] || fail "no Qt licence notice"

if [ "$failed" -ne 0 ]; then
    exit 1
fi
echo "zelvato.exe: PE32+ x86-64 GUI, one manifest, version $version, both icon groups," \
     "every import shipped or part of Windows"
