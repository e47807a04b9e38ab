# shellcheck shell=bash
# Drives the Windows program as a person would, through the X server. Sourced, not run:
#
#   drive_program FOLDER
#
# Starts FOLDER/zelvato.exe in the current WINEPREFIX, checks the 48-character caption, types
# 21 March 2021, reads back 1400/1/1 and Sunday, and closes it with Alt+F4; returns non-zero if
# anything differs. Needs DISPLAY with a window manager, xdotool, xclip and harness/desktop.sh.

drive_program() {
    local folder=$1 program window caption length failed=0 expected got status
    (cd "$folder" && exec wine ./zelvato.exe) &
    program=$!

    window=$(timeout 60 xdotool search --sync --onlyvisible --classname 'zelvato.exe' | head -n1)
    caption=$(xdotool getwindowname "$window")
    length=$(python3 -c 'import sys; print(len(sys.argv[1]))' "$caption")
    echo "window $window, caption of $length characters"
    if [ "$length" -ne 48 ]; then
        echo "FAIL: the caption has $length characters, not 48"
        kill "$program" 2>/dev/null
        return 1
    fi

    xdotool windowactivate --sync "$window"
    sleep 1
    # The window opens with the Gregorian year focused; "=" comes after the day in the tab order.
    type_date 2021 3 21
    sleep 1

    # Each result field in turn (the tab order runs from "=" through Edit4 to Edit7), copied
    # out with Ctrl+Insert and read from the clipboard that Wine shares with the X server.
    for expected in 1400 1 1 Sunday; do
        xdotool key Tab Home shift+End ctrl+Insert
        sleep 0.5
        got=$(xclip -o -selection clipboard)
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
        kill "$program" 2>/dev/null
        return 1
    fi
    wait "$program" && status=0 || status=$?
    echo "exit status $status"
    [ "$status" -eq 0 ] || failed=1
    return "$failed"
}
