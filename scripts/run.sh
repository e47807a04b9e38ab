#!/usr/bin/env bash
# Builds Zelvato and opens the converter window.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
# Only what the program needs, and only the program: the test command brings the rest.
bash scripts/setup.sh program
cmake --workflow --preset program

if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}${QT_QPA_PLATFORM:-}" ]; then
    cat >&2 <<'MSG'
Zelvato is built (build/zelvato), but there is no display to open its window on:
neither DISPLAY nor WAYLAND_DISPLAY is set. Run this command from a desktop session, or
over ssh with X forwarding (ssh -X). To see the window without a desktop, use a virtual one:
    xvfb-run -a build/zelvato
MSG
    exit 1
fi
exec build/zelvato
