#!/usr/bin/env bash
# What reaches the system's UI Automation from the unzipped program, and from where it comes:
# with a library named as the system's (uiautomationcore.dll) planted beside the program and in
# its working folder, a conversion and a new mode. Wine's loader log (+loaddll) and UI Automation
# log (fixme+uiautomation, where Wine 10's UiaRaiseNotificationEvent, a stub, writes each call)
# show what was loaded and called.
#   - The planted library is never loaded, nor is any uiautomationcore.dll but the system's.
#   - Under Wine 10, which has the function, it is called once per result and once per new mode,
#     with the words a screen reader speaks. Wine 8 has no such function: nothing is called, and
#     the program runs on.
#
#   notifications-test.sh FOLDER PLANTED_DLL      (the display in DISPLAY)
set -euo pipefail
source "$(dirname "$0")/package-test.sh"
make_wine_prefix "$scratch/wine"
app=$scratch/app work=$scratch/work log=$scratch/wine.log
cp -r "$(realpath "$1")" "$app" && mkdir -p "$work"
cp "$2" "$app/uiautomationcore.dll" && cp "$2" "$work/uiautomationcore.dll"
export ZELVATO_PLANTED_MARK
ZELVATO_PLANTED_MARK=$(wine_path "$scratch")\\planted-loaded

version=$(wine --version | sed 's/^wine-\([0-9]*\).*/\1/')
# Under Wine 10 the program is closed once both calls are in the log; Wine 8 has no function to
# call, and nothing to wait for.
before_close() {
    [ "$version" -ge 10 ] || return 0
    # shellcheck disable=SC2016 # the inner shell expands it
    until_true 30 sh -c '[ "$(grep -c UiaRaiseNotificationEvent "$1")" -ge 2 ]' sh "$log"
}
WINEDEBUG=-all,+loaddll,fixme+uiautomation ZELVATO_DRIVE_NEW_MODE=1 \
    drive_program "$app" "$work" 2>"$log" || fail "the program was not driven through (above)"

[ ! -e "$scratch/planted-loaded" ] || fail "the planted uiautomationcore.dll was loaded"
loaded=$(grep -i 'uiautomationcore' "$log" | grep -i 'Loaded' || true)
echo "loaded: ${loaded:-(no uiautomationcore.dll)}"
if grep -i 'Loaded' "$log" | grep -i 'uiautomationcore' | grep -iv 'system32' >/dev/null; then
    fail "a uiautomationcore.dll from outside the system folder was loaded"
fi
calls=$(grep -c 'UiaRaiseNotificationEvent' "$log" || true)
grep 'UiaRaiseNotificationEvent' "$log" || true
if [ "$version" -ge 10 ]; then
    [ "$calls" -eq 2 ] || fail "$calls calls of UiaRaiseNotificationEvent, not 2 (a result, a mode)"
    grep 'UiaRaiseNotificationEvent' "$log" | grep -q 'L"1 Farvardin 1400, Sunday"' ||
        fail "the result was not told as a screen reader speaks it"
    grep 'UiaRaiseNotificationEvent' "$log" | grep -q 'L"Solar-Hijri To Gregorian, Latin digits"' ||
        fail "the new mode was not told"
else
    [ "$calls" -eq 0 ] || fail "$calls calls of a function Wine $version does not have"
fi
exit "$failed"
