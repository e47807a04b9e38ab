# shellcheck shell=bash
# Windows programs under Wine, on the virtual desktop of desktop.sh. Sourced, not run, by the
# tests, the tools and the benchmarks alike.
harness=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$harness/desktop.sh"

# wine_path FILE: the file's Windows path in the current prefix, as Wine's own winepath gives it.
wine_path() { winepath -w "$1" 2>/dev/null; }

# make_wine_prefix PREFIX [DPI [COLOURS]]: a new prefix, its screen at DPI (96 unless told), in
# the colour scheme COLOURS (COLOURS.reg beside this file, or the default). Exports WINEPREFIX.
make_wine_prefix() {
    export WINEPREFIX=$1 WINEDEBUG=-all
    local log
    log=$(mktemp)
    mkdir -p "$(dirname "$1")"
    wineboot -i >"$log" 2>&1 || { tail -n 60 "$log" >&2; echo "wineboot failed ($log)" >&2; return 1; }
    rm -f "$log"
    if [ "${2:-96}" != 96 ]; then
        wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$2" /f >/dev/null 2>&1
    fi
    if [ -n "${3:-}" ]; then
        wine regedit "$(wine_path "$harness/$3.reg")" >/dev/null 2>&1
    fi
    wineserver -w
}

# wine_scratch: a scratch folder in $scratch, removed on exit together with the Wine server of
# any prefix made in it and the virtual desktop, if one was started.
wine_scratch() {
    scratch=$(mktemp -d)
    trap 'wineserver -k 2>/dev/null || true; stop_desktop; rm -rf "$scratch"' EXIT
}
