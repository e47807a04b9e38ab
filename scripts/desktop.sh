# A virtual desktop for tests and screenshots: an Xvfb display with a window manager on it.
# Sourced, not run:
#
#   source scripts/desktop.sh
#   start_desktop [WINDOW_MANAGER [DPI]]   # openbox unless told ("none": the bare X server);
#                                          # exports DISPLAY
#   ...
#   stop_desktop                           # also on exit, through the EXIT trap it sets

desktop_pids=()

stop_desktop() {
    local pid
    for pid in "${desktop_pids[@]}"; do
        kill "$pid" 2>/dev/null || true
    done
    for pid in "${desktop_pids[@]}"; do
        wait "$pid" 2>/dev/null || true
    done
    desktop_pids=()
}

start_desktop() {
    local wm=${1:-openbox} dpi=${2:-96} n
    # The first display number nobody holds: no lock file, no socket, and no abstract socket
    # (which a server in another file-system root, a chroot, holds on the same network).
    for n in $(seq 90 199); do
        [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ] ||
            grep -q "@/tmp/.X11-unix/X$n\$" /proc/net/unix 2>/dev/null || break
    done
    Xvfb ":$n" -screen 0 1280x1024x24 -dpi "$dpi" -nolisten tcp -noreset >/dev/null 2>&1 &
    desktop_pids+=($!)
    export DISPLAY=":$n"
    local _
    for _ in $(seq 1 50); do
        xdpyinfo >/dev/null 2>&1 && break
        sleep 0.1
    done
    xdpyinfo >/dev/null 2>&1 || { echo "Xvfb did not start on :$n" >&2; return 1; }
    [ "$wm" = none ] && { trap stop_desktop EXIT; return 0; }
    "$wm" >/dev/null 2>&1 &
    desktop_pids+=($!)
    # The window manager is up once it has claimed the root window's _NET_SUPPORTING_WM_CHECK.
    for _ in $(seq 1 50); do
        xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
        sleep 0.1
    done
    trap stop_desktop EXIT
}
