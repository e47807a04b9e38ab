# A throwaway Wine prefix for the Windows tests, benchmarks and screenshots. Sourced, not run:
#
#   source scripts/wine.sh
#   make_wine_prefix PREFIX [DPI]   # a new prefix, its screen at DPI (96 unless told); exports
#                                   # WINEPREFIX and WINEDEBUG

make_wine_prefix() {
    export WINEPREFIX=$1 WINEDEBUG=-all
    local dpi=${2:-96} log
    log=$(mktemp)
    # A prefix that cannot be made says why, instead of ending its caller without a word.
    if ! wineboot -i >"$log" 2>&1; then
        echo "could not make the Wine prefix $WINEPREFIX:" >&2
        tail -n 20 "$log" >&2
        rm -f "$log"
        return 1
    fi
    rm -f "$log"
    if [ "$dpi" != 96 ]; then
        wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$dpi" /f \
            >/dev/null 2>&1
    fi
    wineserver -w
}
