#!/usr/bin/env bash
# Builds Zelvato and opens the converter window.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$(nproc)"

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
    cat >&2 <<'MSG'
Zelvato is built (build/src/zelvato), but there is no display to open its window on:
neither DISPLAY nor WAYLAND_DISPLAY is set. Run this command from a desktop session, or
over ssh with X forwarding (ssh -X). To see the window without a desktop, use a virtual one:
    xvfb-run -a build/src/zelvato
MSG
    exit 1
fi
exec build/src/zelvato
