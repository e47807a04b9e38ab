#!/usr/bin/env bash
# Runs one test program on a virtual X display of its own with a real window manager, on Qt's
# xcb platform: what the offscreen suites cannot show (activation, focus coming back, window
# manager drags and frames).
#
#   run-on-desktop.sh WINDOW_MANAGER PROGRAM [ARGS...]
set -euo pipefail
wm=$1
shift
source "$(dirname "$0")/../../scripts/desktop.sh"
start_desktop "$wm"
export QT_QPA_PLATFORM=xcb
"$@"
