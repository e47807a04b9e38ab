#!/usr/bin/env bash
# The Windows program from its unzipped folder, in a Wine prefix of its own with nothing else
# installed: it starts, shows its window with the full caption, converts 21 March 2021 typed
# through the X server into 1400/1/1, a Sunday, and closes cleanly.
#
#   start-test.sh      (the folder in ZELVATO_WINDOWS_APP_DIR, the display in DISPLAY)
set -euo pipefail
app=${ZELVATO_WINDOWS_APP_DIR:?set by scripts/windows-test.sh}
: "${DISPLAY:?needs a display with a window manager}"

source "$(dirname "$0")/../../scripts/wine.sh"
scratch=$(mktemp -d)
unset WINEPATH # the DLLs come from the program's folder, nowhere else
program=
cleanup() {
    [ -n "$program" ] && kill "$program" 2>/dev/null || true
    wineserver -k 2>/dev/null || true
    rm -rf "$scratch"
}
trap cleanup EXIT

make_wine_prefix "$scratch/wine"

(cd "$app" && exec wine ./zelvato.exe) &
program=$!

window=$(timeout 60 xdotool search --sync --onlyvisible --classname 'zelvato.exe' | head -n1)
caption=$(xdotool getwindowname "$window")
length=$(python3 -c 'import sys; print(len(sys.argv[1]))' "$caption")
echo "window $window, caption of $length characters"
[ "$length" -eq 48 ] || { echo "FAIL: the caption has $length characters, not 48"; exit 1; }

xdotool windowactivate --sync "$window"
sleep 1
# The window opens with the Gregorian year focused; "=" comes after the day in the tab order.
xdotool type --delay 60 2021
xdotool key Tab
xdotool type --delay 60 3
xdotool key Tab
xdotool type --delay 60 21
xdotool key Tab space
sleep 1

# Each result field in turn (the tab order runs from "=" through Edit4 to Edit7), copied out
# with Ctrl+Insert and read from the clipboard that Wine shares with the X server.
read_next_field() {
    xdotool key Tab Home shift+End ctrl+Insert
    sleep 0.5
    xclip -o -selection clipboard
}
failed=0
for expected in 1400 1 1 Sunday; do
    got=$(read_next_field)
    echo "field: $got"
    [ "$got" = "$expected" ] || { echo "FAIL: expected $expected"; failed=1; }
done

xdotool key alt+F4
for _ in $(seq 1 40); do
    kill -0 "$program" 2>/dev/null || break
    sleep 0.5
done
if kill -0 "$program" 2>/dev/null; then
    echo "FAIL: the program did not close"
    exit 1
fi
wait "$program" && status=0 || status=$?
program=
echo "exit status $status"
[ "$status" -eq 0 ] || failed=1
exit "$failed"
