# shellcheck shell=bash
# A Wayland desktop: a real compositor with a seat that the tests drive (wayland-seat.py, beside).
# Sourced by the tests' fixtures (tests/support/fixture.sh).
source "$(dirname "${BASH_SOURCE[0]}")/../../../harness/desktop.sh"

# start_wayland mutter|weston FOLDER: the compositor, alone in FOLDER: its runtime folder, its
# session bus and, for mutter, the PipeWire that its screen cast runs on; and a bare X server
# beside it, as a desktop's Xwayland. Leaves in FOLDER
#   WAYLAND_DISPLAY   the compositor's socket, as a full path (what a client is given)
#   SEAT              the seat's socket
#   X_DISPLAY         the X server's display
# and the processes' ids in wayland_pids; stop_wayland ends them.
#   mutter: GNOME's compositor, headless, on one virtual monitor, without Xwayland; the seat
#           works through its remote desktop and screen cast interfaces.
#   weston: weston's desktop shell in a window of a bare X server (its x11 backend), which the
#           seat drives and photographs through that server.
start_wayland() {
    local compositor=$1 folder=$2 runtime=$2/runtime here
    here=$(dirname "${BASH_SOURCE[0]}")
    wayland_pids=()
    mkdir -p "$folder" && mkdir -m 700 "$runtime"
    export XDG_RUNTIME_DIR=$runtime DBUS_SESSION_BUS_ADDRESS=unix:path=$runtime/bus
    # Settings from memory: nothing of the user's GNOME settings is read or written.
    export GSETTINGS_BACKEND=memory
    dbus-daemon --session --nofork --nopidfile --address="$DBUS_SESSION_BUS_ADDRESS" \
        >/dev/null 2>&1 &
    wayland_pids+=($!)
    until_true 10 test -S "$runtime/bus" || { echo "no session bus" >&2; return 1; }
    case $compositor in
    mutter)
        pipewire >"$folder/pipewire.log" 2>&1 &
        wayland_pids+=($!)
        until_true 10 test -S "$runtime/pipewire-0" || { echo "PipeWire did not start" >&2; return 1; }
        wireplumber >"$folder/wireplumber.log" 2>&1 &
        wayland_pids+=($!)
        # In a process group of its own, which end_processes (harness/desktop.sh) ends whole.
        setsid mutter --wayland --headless --no-x11 --virtual-monitor 1024x768 \
            --wayland-display zelvato-wayland >"$folder/compositor.log" 2>&1 &
        wayland_pids+=($!)
        ;;
    weston)
        start_desktop none
        wayland_pids+=("${desktop_pids[@]}")
        setsid weston --backend=x11-backend.so --use-pixman --width=1024 --height=768 \
            --no-config --idle-time=0 --socket=zelvato-wayland >"$folder/compositor.log" 2>&1 &
        wayland_pids+=($!)
        ;;
    *) echo "no such compositor: $compositor" >&2; return 1 ;;
    esac
    # A server of its own: weston's is the one its window is on, which the seat drives there.
    local compositor_display=${DISPLAY-} x_display
    start_desktop none
    wayland_pids+=("${desktop_pids[@]}")
    x_display=$DISPLAY DISPLAY=$compositor_display
    until_true 30 test -S "$runtime/zelvato-wayland" ||
        { echo "$compositor did not start:" >&2; tail -n 20 "$folder/compositor.log" >&2; return 1; }
    local kind=x11
    [ "$compositor" = weston ] || kind=mutter
    /usr/bin/python3 "$here/wayland-seat.py" "$kind" "$folder/seat" >"$folder/seat.log" 2>&1 &
    wayland_pids+=($!)
    until_true 60 test -S "$folder/seat" ||
        { echo "the seat did not start:" >&2; tail -n 20 "$folder/seat.log" >&2; return 1; }
    echo "$runtime/zelvato-wayland" >"$folder/WAYLAND_DISPLAY.new"
    mv "$folder/WAYLAND_DISPLAY.new" "$folder/WAYLAND_DISPLAY"
    echo "$folder/seat" >"$folder/SEAT.new" && mv "$folder/SEAT.new" "$folder/SEAT"
    echo "$x_display" >"$folder/X_DISPLAY.new" && mv "$folder/X_DISPLAY.new" "$folder/X_DISPLAY"
}

stop_wayland() {
    [ -n "${wayland_pids[*]:-}" ] || return 0
    end_processes "${wayland_pids[@]}"
    wait "${wayland_pids[@]}" 2>/dev/null || true
}
