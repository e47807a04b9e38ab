#!/usr/bin/env bash
# Start-up benchmark on X11 and offscreen: one X server (kept from reset) and one session bus for
# every start, so neither side pays for a new server or bus, as a desktop session gives a program.
#
#   bench/startup.sh BENCH_BUILD_DIR [RUNS]     (a build with -DZELVATO_BENCH=ON)
set -euo pipefail
build=$(realpath "$1")
runs=${2:-21}
# shellcheck disable=SC2016 # the inner shell expands it
exec dbus-run-session -- bash -c '
    source "$0/../harness/desktop.sh"
    start_desktop none
    trap stop_desktop EXIT
    "$1/bench/startup_bench" "$1/bench" "$2"
' "$(dirname "$0")" "$build" "$runs"
