#!/usr/bin/env bash
# Takes docs/screenshot-windows.png: the Windows program from the release zip, under Wine on a
# virtual display, after one conversion. Run scripts/windows.sh first.
set -euo pipefail
cd "$(dirname "$0")/.."
zip=$(ls dist/zelvato-*-win64.zip | head -n1)

source scripts/desktop.sh
source scripts/wine.sh
start_desktop openbox
scratch=$(mktemp -d)
trap 'wineserver -k 2>/dev/null || true; stop_desktop; rm -rf "$scratch"' EXIT
make_wine_prefix "$scratch/wine"
unzip -q "$zip" -d "$scratch"
app=$(find "$scratch" -mindepth 1 -maxdepth 1 -type d -name 'zelvato-*')

(cd "$app" && wine ./zelvato.exe >/dev/null 2>&1) &
window=$(timeout 60 xdotool search --sync --onlyvisible --classname zelvato.exe | head -n1)
xdotool windowactivate --sync "$window"
sleep 1
xdotool type --delay 60 2021
xdotool key Tab && xdotool type --delay 60 3
xdotool key Tab && xdotool type --delay 60 21
xdotool key Tab space
sleep 1
import -frame -window "$window" docs/screenshot-windows.png
# The exit trap's wineserver -k ends the program with its prefix.
