#!/usr/bin/env bash
# Takes docs/screenshot.png: the real window on a virtual display, after one conversion. Needs
# the plain build (scripts/run.sh) and ImageMagick's import.
set -euo pipefail
cd "$(dirname "$0")/.." || exit
source harness/desktop.sh
start_desktop openbox
trap stop_desktop EXIT
build/zelvato &
trap 'kill $!; stop_desktop' EXIT
window=$(timeout 60 xdotool search --sync --onlyvisible --classname zelvato | head -n1)
xdotool windowactivate --sync "$window"
type_date 2021 3 21
sleep 1
import -frame -window "$window" docs/screenshot.png
