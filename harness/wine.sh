# shellcheck shell=bash
# Windows programs under Wine, on the virtual desktop of desktop.sh. Sourced, not run, by the
# tests, the tools and the benchmarks alike.
harness=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source=harness/desktop.sh
source "$harness/desktop.sh"

# wine_path FILE: the file's Windows path in the current prefix, as Wine's own winepath gives it.
wine_path() { winepath -w "$1" 2>/dev/null; }

# make_wine_prefix PREFIX [DPI [COLOURS]]: a new prefix, its screen at DPI (96 unless told), in
# the colour scheme COLOURS (COLOURS.reg beside this file, or the default). Exports WINEPREFIX.
make_wine_prefix() {
    export WINEPREFIX=$1 WINEDEBUG=-all
    mkdir -p "$(dirname "$1")"
    wine_step "wineboot" wineboot -i
    # wineboot returns while the prefix's own services still start and write the registry.
    wineserver -w
    if [ "${2:-96}" != 96 ]; then
        wine_step "the screen's dpi" wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels \
            /t REG_DWORD /d "$2" /f
    fi
    if [ -n "${3:-}" ]; then
        wine_step "the colours $3" wine regedit "$(wine_path "$harness/$3.reg")"
    fi
    wineserver -w
}

# wine_step WHAT COMMAND...: runs a step of a prefix's making quietly; if it fails, says which
# and shows what it printed.
wine_step() {
    local what=$1 log status=0
    shift
    log=$(mktemp)
    # With Wine's own errors, which only a failure shows.
    WINEDEBUG=-all,err+all "$@" >"$log" 2>&1 || status=$?
    if [ "$status" != 0 ]; then
        tail -n 60 "$log" >&2
        echo "$WINEPREFIX: $what failed (exit $status)" >&2
    fi
    rm -f "$log"
    return "$status"
}

# wine_scratch: a scratch folder in $scratch, removed on exit together with the Wine server of
# any prefix made in it and the virtual desktop, if one was started.
wine_scratch() {
    scratch=$(mktemp -d)
    trap 'wineserver -k 2>/dev/null || true; stop_desktop; rm -rf "$scratch"' EXIT
}
