#!/usr/bin/env bash
# Runs one Windows program of the cross build under Wine: the test emulator that CTest puts in
# front of every test program of build-windows.
#
#   wine-run.sh DLL_DIRS PROGRAM [ARGS...]
#
# DLL_DIRS: the folders (":"-separated) that hold the DLLs the program imports (Qt, the compiler
# runtime). The Wine prefixes are the tests' fixtures (tests/CMakeLists.txt), named after
# ZELVATO_WINEPREFIX: ZELVATO_WINE_DPI=144 picks the one whose screen is at 144 dpi, and
# ZELVATO_WINE_COLOURS=high-contrast-black the one in that colour scheme.
set -euo pipefail
source "$(dirname "$0")/../../harness/wine.sh"
: "${ZELVATO_WINEPREFIX:?run the Windows tests through ctest (scripts/windows.sh test)}"
dll_dirs=$1
shift

export WINEPREFIX=$ZELVATO_WINEPREFIX-${ZELVATO_WINE_DPI:-96}${ZELVATO_WINE_COLOURS:+-$ZELVATO_WINE_COLOURS}
export WINEDEBUG=${WINEDEBUG:--all}
# Wine takes Windows paths here.
WINEPATH=$(IFS=: && for dir in $dll_dirs; do wine_path "$dir"; done | paste -sd';')
export WINEPATH
# A Qt test's own report does not reach this side's standard output under Wine: it writes it to
# a file, shown here, so that a failing test says why.
if x86_64-w64-mingw32-objdump -p "$1" 2>/dev/null | grep 'DLL Name: Qt6Test.dll' >/dev/null; then
    report=$(mktemp)
    trap 'rm -f "$report"' EXIT
    status=0
    # Wine's own errors too, which only a failure shows. A crash is reported by the suite's own
    # handler (tests/support/windows/CrashReport.cpp), which names what it was checking, in
    # place of Qt Test's, which does not.
    WINEDEBUG=-all,err+all wine "$@" -nocrashhandler -o "$(wine_path "$report"),txt" ||
        status=$?
    cat "$report"
    if [ "$status" != 0 ] && [ ! -s "$report" ]; then
        echo "$(basename "$1") ended with exit status $status before it wrote its report"
    fi
    exit "$status"
fi
exec wine "$@"
