#!/usr/bin/env bash
# Takes the Windows program's screenshot from the release zip, under Wine on a virtual display,
# after one conversion: docs/screenshot-windows.png at 96 dpi, docs/screenshot-windows-DPI.png
# at another. Run scripts/windows.sh first.
#
#   tools/screenshot-windows.sh [DPI [FOLDER]]   FOLDER: also the about box and an error dialog
set -euo pipefail
cd "$(dirname "$0")/.." || exit
source harness/wine.sh
dpi=${1:-96}
extra=${2:-}
zips=(dist/zelvato-*-win64.zip)
zip=${zips[0]}
out=docs/screenshot-windows.png
[ "$dpi" = 96 ] || out=docs/screenshot-windows-${dpi}dpi.png

wine_scratch
start_desktop openbox
make_wine_prefix "$scratch/wine" "$dpi"
unzip -q "$zip" -d "$scratch"
app=$(find "$scratch" -mindepth 1 -maxdepth 1 -type d -name 'zelvato-*')

(cd "$app" && wine ./zelvato.exe >/dev/null 2>&1) &
window=$(timeout 60 xdotool search --sync --onlyvisible --classname zelvato.exe | head -n1)
xdotool windowactivate --sync "$window"
sleep 1
type_date 2021 3 21
sleep 1
import -frame -window "$window" "$out"

if [ -n "$extra" ]; then
    mkdir -p "$extra"
    # An error: the year field back to Edit1 and emptied, 0 typed, "=" pressed.
    xdotool key shift+Tab shift+Tab shift+Tab BackSpace BackSpace BackSpace BackSpace
    xdotool type --delay 60 0
    xdotool key Tab Tab Tab space
    sleep 1
    import -frame -window "$(xdotool getactivewindow)" "$extra/error-$dpi.png"
    xdotool key Return
    sleep 1
    xdotool key alt+h a
    sleep 1
    import -frame -window "$(xdotool getactivewindow)" "$extra/about-$dpi.png"
fi
# The exit trap's wineserver -k ends the program with its prefix.
