#!/usr/bin/env bash
# Takes docs/screenshot.png: the real window on a virtual display, after one conversion.
# Needs xvfb, openbox, xdotool and imagemagick (apt-get install xvfb openbox xdotool imagemagick).
set -euo pipefail
cd "$(dirname "$0")/.."

display=:77
Xvfb "$display" -screen 0 800x600x24 >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null' EXIT
export DISPLAY=$display
sleep 1
openbox >/dev/null 2>&1 &
sleep 1
build/src/zelvato &
app=$!
sleep 2
xdotool type --delay 40 2021
xdotool key Tab && xdotool type 3
xdotool key Tab && xdotool type 21
xdotool key Tab space
sleep 1
window=$(xdotool search --name "Gregorian / Solar Hijri" | head -1)
import -frame -window "$window" docs/screenshot.png
kill $app
