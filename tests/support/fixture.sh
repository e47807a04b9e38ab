#!/usr/bin/env bash
# The set-up and clean-up of what a group of tests shares (CTest fixtures, tests/CMakeLists.txt).
#
#   fixture.sh desktop FOLDER WINDOW_MANAGER    a virtual desktop; its display's name appears in
#                                               FOLDER/DISPLAY (by rename), which the tests read
#   fixture.sh wayland FOLDER COMPOSITOR        a Wayland desktop (desktop/wayland/wayland.sh); its
#                                               socket's and seat's paths appear in
#                                               FOLDER/WAYLAND_DISPLAY and FOLDER/SEAT
#   fixture.sh wine-prefixes PREFIX|DPI|COLOURS...    Wine prefixes (harness/wine.sh)
#   fixture.sh unzip ZIP FOLDER                 the zip unpacked into FOLDER
#   fixture.sh end FOLDER_OR_PREFIX...          ends what the set-up started and removes it
set -euo pipefail
source "$(dirname "$0")/../../harness/wine.sh"
source "$(dirname "$0")/../desktop/wayland/wayland.sh"
step=$1
shift

# end_places FOLDER_OR_PREFIX...: ends what a set-up started there, and removes it. A Wine
# prefix's server is asked first to end its programs (the prefix's own services among them:
# services.exe, winedevice.exe, plugplay.exe, svchost.exe, rpcss.exe), while it still runs:
# ended first, it left them running on without it; then whatever of the prefix still runs is
# ended by its process.
end_places() {
    local place pids
    for place; do
        if [ -f "$place/system.reg" ]; then
            WINEPREFIX=$place wineserver -k 2>/dev/null || true
            read -ra pids <<<"$(wine_processes_of "$place")"
            end_processes "${pids[@]}"
        fi
        if [ -f "$place/pids" ]; then
            read -ra pids <"$place/pids"
            end_processes "${pids[@]}"
        fi
        rm -rf "$place"
    done
}

# wine_processes_of PREFIX [SERVERS]: the processes of the prefix (those that carry its
# WINEPREFIX: its server, its services and its programs), or of its servers alone, on one line.
wine_processes_of() {
    local process found=()
    for process in /proc/[0-9]*; do
        [ -z "${2:-}" ] || [[ $(readlink "$process/exe" 2>/dev/null) == */wineserver* ]] ||
            continue
        { tr '\0' '\n' <"$process/environ"; } 2>/dev/null | grep -qxF "WINEPREFIX=$1" &&
            found+=("${process#/proc/}")
    done
    echo "${found[*]}"
}

case $step in
# A set-up run again over its own folder (ctest --repeat repeats set-ups too) first ends what the
# last one started there, which would else run on unseen.
desktop)
    end_places "$1" && mkdir -p "$1"
    start_desktop "$2"
    echo "${desktop_pids[*]}" >"$1/pids"
    echo "$DISPLAY" >"$1/DISPLAY.new" && mv "$1/DISPLAY.new" "$1/DISPLAY"
    echo "$2 on $DISPLAY" ;;
wayland)
    end_places "$1" && mkdir -p "$1"
    start_wayland "$2" "$1"
    echo "${wayland_pids[*]}" >"$1/pids"
    echo "$2 at $(cat "$1/WAYLAND_DISPLAY")" ;;
wine-prefixes)
    for entry; do
        IFS='|' read -r prefix dpi colours <<<"$entry"
        echo "Making the Wine prefix $prefix ($dpi dpi${colours:+, $colours}) ..."
        end_places "$prefix"
        make_wine_prefix "$prefix" "$dpi" "$colours"
        # One server for the prefix while the tests run, kept up between them, with the
        # services the prefix's making started: no test meets a server that is just ending.
        wineserver -p </dev/null >/dev/null 2>&1
        # The end stops it by its process as well: "wineserver -k" finds a server by the
        # prefix folder, and once missed one stayed on after its folder was gone, where a prefix
        # made anew at that path, on the same inode, would have met it.
        wine_processes_of "$prefix" servers >"$prefix/pids"
    done ;;
unzip)
    rm -rf "$2" && mkdir -p "$2"
    unzip -q "$1" -d "$2" ;;
end)
    end_places "$@" ;;
esac
