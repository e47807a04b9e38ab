#!/usr/bin/env bash
# Builds Zelvato and opens the converter window.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$(nproc)"

if [ ! -x build/src/zelvato ]; then
    echo "The converter window is not built yet: only the calendar engine and its tests exist." >&2
    exit 1
fi
exec build/src/zelvato
