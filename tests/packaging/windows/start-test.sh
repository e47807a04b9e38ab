#!/usr/bin/env bash
# The Windows program from its unzipped folder, in a Wine prefix of its own with nothing else
# installed: it starts, shows its window with the full caption, converts 21 March 2021 typed
# through the X server into 1400/1/1, a Sunday, and closes cleanly.
#
#   start-test.sh FOLDER      (the display in DISPLAY)
set -euo pipefail
app=$(realpath "$1")
source "$(dirname "$0")/package-test.sh"
make_wine_prefix "$scratch/wine"
drive_program "$app"
