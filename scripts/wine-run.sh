#!/usr/bin/env bash
# Runs one Windows program of the cross build under Wine: the test emulator that CTest puts in
# front of every test program of build-windows.
#
#   wine-run.sh DLL_DIRS PROGRAM [ARGS...]
#
# DLL_DIRS: the folders (":"-separated) that hold the DLLs the program imports (Qt, the compiler
# runtime). The Wine prefix and display come from scripts/windows-test.sh, which sets
# ZELVATO_WINEPREFIX; ZELVATO_WINE_DPI=144 picks its prefix whose screen is at 144 dpi.
set -euo pipefail

if [ -z "${ZELVATO_WINEPREFIX:-}" ]; then
    echo "wine-run.sh: run the Windows tests through scripts/windows-test.sh" >&2
    exit 2
fi
dll_dirs=$1
shift

export WINEPREFIX=$ZELVATO_WINEPREFIX-${ZELVATO_WINE_DPI:-96}
export WINEDEBUG=${WINEDEBUG:--all}
# Wine takes Windows paths here; Z: is the root of this machine's file system.
WINEPATH=$(tr ':' '\n' <<<"$dll_dirs" | sed -e 's|/|\\|g' -e 's|^|Z:|' | paste -sd';')
export WINEPATH
exec wine "$@"
