#!/usr/bin/env bash
# Runs the Windows build's tests under Wine: the engine, identity, about-box, window, drawn-text
# and real-desktop suites on Qt's real windows platform plugin, the check of the executable, the
# start of the unzipped program and the installer package, on a virtual X display with a window
# manager.
#
#   windows-test.sh BUILD_DIR ZIP MSI STAGED_FOLDER
set -euo pipefail
cd "$(dirname "$0")/.."
build=$1
zip=$2
ZELVATO_WINDOWS_MSI=$(realpath "$3") ZELVATO_WINDOWS_STAGE=$(realpath "$4")
export ZELVATO_WINDOWS_MSI ZELVATO_WINDOWS_STAGE

source scripts/desktop.sh
start_desktop openbox

# Throwaway Wine prefixes for this run: one with the screen at 96 dpi, one at 144 dpi, and one at
# 96 dpi in the high-contrast black colour scheme.
scratch=$(mktemp -d)
export ZELVATO_WINEPREFIX=$scratch/wine
finish() {
    local dpi
    local prefix
    for prefix in 96 144 96-high-contrast-black; do
        WINEPREFIX=$ZELVATO_WINEPREFIX-$prefix wineserver -k 2>/dev/null || true
    done
    stop_desktop
    rm -rf "$scratch"
}
trap finish EXIT

source scripts/wine.sh
for dpi in 96 144; do
    echo "Making a Wine prefix at $dpi dpi ..."
    make_wine_prefix "$ZELVATO_WINEPREFIX-$dpi" "$dpi"
done
echo "Making a Wine prefix in the high-contrast black colours ..."
make_wine_prefix "$ZELVATO_WINEPREFIX-96-high-contrast-black" 96 high-contrast-black
unset WINEPREFIX

unzip -q "$zip" -d "$scratch/app"
ZELVATO_WINDOWS_APP_DIR=$(find "$scratch/app" -mindepth 1 -maxdepth 1 -type d | head -n1)
export ZELVATO_WINDOWS_APP_DIR

# One at a time: the suites show windows and wait for activation on the one display.
ctest --test-dir "$build" --output-on-failure -j 1
