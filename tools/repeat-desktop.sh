#!/usr/bin/env bash
# Runs the real-desktop suites (CTest's label "desktop": the desktop suite under each window
# manager, the readability suite in each colour scheme, the screen reader's view and what Orca
# speaks, and under Wine the desktop and readability suites) up to N times each, until one
# fails, with CTest's own --repeat. Meant to be run beside a load (a parallel build): a suite that
# fails now and then on unchanged code shows here, with its output.
#
#   tools/repeat-desktop.sh [N]        (10 unless told; needs build/ and, for Wine, build-windows/)
set -uo pipefail
cd "$(dirname "$0")/.." || exit
status=0
for build in build build-windows; do
    [ -f "$build/CTestTestfile.cmake" ] || continue
    ctest --test-dir "$build" -L '^desktop$' --repeat "until-fail:${1:-10}" --output-on-failure ||
        status=1
done
exit "$status"
