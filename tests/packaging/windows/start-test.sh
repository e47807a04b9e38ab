#!/usr/bin/env bash
# The Windows program from its unzipped folder, in a Wine prefix of its own with nothing else
# installed: it starts, shows its window with the full caption, converts 21 March 2021 typed
# through the X server into 1400/1/1, a Sunday, and closes cleanly.
#
#   start-test.sh      (the folder in ZELVATO_WINDOWS_APP_DIR, the display in DISPLAY)
set -euo pipefail
app=${ZELVATO_WINDOWS_APP_DIR:?set by scripts/windows-test.sh}
: "${DISPLAY:?needs a display with a window manager}"

here=$(dirname "$0")
source "$here/../../scripts/wine.sh"
source "$here/drive-program.sh"
scratch=$(mktemp -d)
unset WINEPATH # the DLLs come from the program's folder, nowhere else
trap 'wineserver -k 2>/dev/null || true; rm -rf "$scratch"' EXIT

make_wine_prefix "$scratch/wine"
drive_program "$app"
