# shellcheck shell=bash
# Drives the Windows program as a person would, through the X server. Sourced, not run:
#
#   drive_program FOLDER [WORKING_FOLDER]
#
# Starts FOLDER/zelvato.exe in the current WINEPREFIX, in WORKING_FOLDER (FOLDER unless told),
# checks the 48-character caption, types 21 March 2021, reads back 1400/1/1 and Sunday, with
# ZELVATO_DRIVE_NEW_MODE=1 then picks the next mode with the arrow keys, runs the caller's
# before_close where there is one, and closes it with Alt+F4; returns non-zero if anything
# differs. Needs DISPLAY with a window manager, xdotool,
# xclip and harness/desktop.sh.

drive_program() {
    local folder=$1 working=${2:-$1} program window caption length failed=0 expected got status
    (cd "$working" && exec wine "$folder/zelvato.exe") &
    program=$!

    # xdotool's search ends on an X error when a window it lists is gone before it reads it, as
    # Wine's windows of the start come and go: ask again until the program's window answers.
    window='' caption=''
    for _ in $(seq 1 600); do
        window=$(xdotool search --onlyvisible --classname 'zelvato.exe' 2>/dev/null | head -n1) ||
            true
        [ -n "$window" ] && caption=$(xdotool getwindowname "$window" 2>/dev/null) && break
        window=
        sleep 0.1
    done
    [ -n "$window" ] || { echo "FAIL: no window in 60 s"; kill "$program" 2>/dev/null; return 1; }
    length=$(python3 -c 'import sys; print(len(sys.argv[1]))' "$caption")
    echo "window $window, caption of $length characters"
    if [ "$length" -ne 48 ]; then
        echo "FAIL: the caption has $length characters, not 48"
        kill "$program" 2>/dev/null
        return 1
    fi

    xdotool windowactivate --sync "$window"
    # shellcheck disable=SC2016 # the inner shell expands it
    until_true 10 sh -c '[ "$(xdotool getactivewindow)" = "$1" ]' sh "$window" ||
        { echo "FAIL: the window did not become active"; failed=1; }
    # The window opens with the Gregorian year focused; "=" comes after the day in the tab order.
    type_date 2021 3 21

    # Each result field in turn (the tab order runs from "=" through Edit4 to Edit7), copied
    # out with Ctrl+Insert and read from the clipboard that Wine shares with the X server, emptied
    # before each copy so that a copy that did not happen cannot pass for one.
    for expected in 1400 1 1 Sunday; do
        printf '' | xclip -selection clipboard
        xdotool key Tab Home shift+End ctrl+Insert
        # shellcheck disable=SC2016 # the inner shell expands it
        until_true 10 sh -c '[ -n "$(xclip -o -selection clipboard 2>/dev/null)" ]' || true
        got=$(xclip -o -selection clipboard 2>/dev/null || true)
        echo "field: $got"
        [ "$got" = "$expected" ] || { echo "FAIL: expected $expected"; failed=1; }
    done

    if [ "${ZELVATO_DRIVE_NEW_MODE:-}" = 1 ]; then
        # Back from the last result field past the other three, "=" and the three date fields to
        # the modes, and the next one.
        xdotool key --delay 60 shift+Tab shift+Tab shift+Tab shift+Tab shift+Tab shift+Tab \
            shift+Tab shift+Tab Down
    fi
    # The caller's wait, where it has one, for what it watches to have happened before the end.
    if declare -F before_close >/dev/null; then
        before_close || failed=1
    fi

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
