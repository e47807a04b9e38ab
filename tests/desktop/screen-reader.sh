#!/usr/bin/env bash
# The program itself on a virtual desktop with the accessibility bus, driven from the keyboard
# and read by a Python script: screen-reader.py reads what AT-SPI hands a screen reader,
# screen-reader-speech.py runs a real one and reads what it speaks.
#
#   screen-reader.sh PROGRAM READER_SCRIPT      (the script finds the program in ZELVATO_PROGRAM)
set -euo pipefail
program=$1
reader=$2
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../../scripts/desktop.sh"
start_desktop openbox

scratch=$(mktemp -d)
trap 'stop_desktop; rm -rf "$scratch"' EXIT
# The program hands web addresses to xdg-open; this one notes them instead of starting a
# browser, and the note appears whole, by rename.
mkdir "$scratch/bin"
cat >"$scratch/bin/xdg-open" <<SCRIPT
#!/bin/sh
printf '%s\n' "\$1" >>"$scratch/opened.part" && cp "$scratch/opened.part" "$scratch/opened.new" &&
    mv "$scratch/opened.new" "$scratch/opened"
SCRIPT
chmod +x "$scratch/bin/xdg-open"

export QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 ZELVATO_OPENED="$scratch/opened"
export PATH="$scratch/bin:$PATH"
# A session bus of its own, with the accessibility bus on it; the reader starts the program.
export ZELVATO_PROGRAM=$program
dbus-run-session -- bash -c '
    /usr/libexec/at-spi-bus-launcher --launch-immediately &
    launcher=$!
    status=0
    /usr/bin/python3 -u "$0" || status=$?
    kill "$launcher" 2>/dev/null || true
    wait 2>/dev/null || true
    exit $status' "$reader"
