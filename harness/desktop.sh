# shellcheck shell=bash
# A virtual desktop: an Xvfb display with a window manager on it, and what a script does on it.
# Sourced, not run, by the tests' fixtures, the tools and the benchmarks alike.

# start_desktop [WINDOW_MANAGER]: openbox unless told ("none": the bare X server). Exports DISPLAY
# and leaves the processes' ids in desktop_pids; stop_desktop ends them.
start_desktop() {
    local wm=${1:-openbox} answer
    # The server takes the first display number nobody holds and says which (-displayfd): a
    # number chosen here and handed to it could be chosen by another desktop starting at the
    # same moment, and the two would share one server, and one window manager or none.
    answer=$(mktemp)
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -dpi 96 -nolisten tcp -noreset \
        3>"$answer" >/dev/null 2>&1 &
    desktop_pids=($!)
    until_true 10 grep -qx '[0-9][0-9]*' "$answer" || {
        echo "Xvfb did not start" >&2
        rm -f "$answer"
        return 1
    }
    DISPLAY=":$(cat "$answer")"
    export DISPLAY
    rm -f "$answer"
    until_true 5 xdpyinfo || { echo "Xvfb did not answer on $DISPLAY" >&2; return 1; }
    [ "$wm" = none ] && return 0
    "$wm" >/dev/null 2>&1 &
    desktop_pids+=($!)
    until_true 5 has_window_manager "$DISPLAY"
}

# has_window_manager DISPLAY: a window manager runs there. It names a window of its own in the
# root window's _NET_SUPPORTING_WM_CHECK, and that window goes when it ends.
has_window_manager() {
    local window
    window=$(DISPLAY=$1 xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null |
             grep -o '0x[0-9a-f]*') || return 1
    DISPLAY=$1 xprop -id "$window" >/dev/null 2>&1
}

stop_desktop() {
    [ -n "${desktop_pids[*]:-}" ] || return 0
    end_processes "${desktop_pids[@]}"
    wait "${desktop_pids[@]}" 2>/dev/null || true
}

# until_true SECONDS COMMAND...: asks every tenth of a second until the command succeeds.
until_true() {
    local tries=$(($1 * 10))
    shift
    until "$@" >/dev/null 2>&1; do
        tries=$((tries - 1))
        [ "$tries" -gt 0 ] || return 1
        sleep 0.1
    done
}

# end_processes PID...: ends them, and the whole process group of each that leads one (a
# compositor with its session bus and PipeWire: tests/desktop/wayland/wayland.sh); what is left of them or of
# their groups after five seconds is killed. Now and then mutter, ended beside its session bus
# and PipeWire, never finishes ending (it spins).
end_processes() {
    [ $# -gt 0 ] || return 0
    kill "$@" 2>/dev/null || true
    kill -- "${@/#/-}" 2>/dev/null || true
    until_true 5 none_alive "$@" && return 0
    kill -KILL "$@" 2>/dev/null || true
    kill -KILL -- "${@/#/-}" 2>/dev/null || true
    until_true 5 none_alive "$@"
}

# none_alive PID...: whether every one of them has ended, and every process of the groups they
# lead (a zombie has ended: it only waits for its parent to read how).
none_alive() {
    local stat line fields pid
    for stat in /proc/[0-9]*/stat; do
        read -r line <"$stat" 2>/dev/null || continue
        # After the command's name, which may hold spaces and parentheses: its state, parent
        # and process group.
        read -ra fields <<<"${line##*) }"
        for pid; do
            [ "$stat" = "/proc/$pid/stat" ] || [ "${fields[2]}" = "$pid" ] || continue
            [ "${fields[0]}" = Z ] || return 1
        done
    done
}

# type_date YEAR MONTH DAY: into the focused year field, then Space on "=" after the day.
type_date() {
    xdotool type --delay 60 "$1"
    xdotool key Tab && xdotool type --delay 60 "$2"
    xdotool key Tab && xdotool type --delay 60 "$3"
    xdotool key Tab space
}
