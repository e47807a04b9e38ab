#!/usr/bin/env bash
# Runs the real-desktop suites N times each, each run with its desktop (and Wine prefixes) set up
# afresh by CTest's fixtures: on Linux the desktop suite under openbox and icewm, the readability
# suite in each colour scheme, the screen reader's view and what Orca speaks; when the Windows
# build is there, under Wine the desktop suite and the readability suite in the default and the
# high-contrast colours. Prints how many runs of each passed and keeps the log of each failed run
# in the folder it names. Meant to be run beside a load (a parallel build): a suite that fails
# now and then on unchanged code shows here.
#
#   tools/repeat-desktop.sh [N]        (10 unless told; needs build/ and, for Wine, build-windows/)
set -uo pipefail
source "$(dirname "$0")/../scripts/lib.sh"
runs=${1:-10}
logs=$(mktemp -d)
echo "logs of failed runs: $logs"

# repeat BUILD_DIR SUITE...
repeat() {
    local build=$1 suite passed _
    shift
    for suite; do
        passed=0
        for _ in $(seq 1 "$runs"); do
            if ctest --test-dir "$build" -R "^$suite\$" --output-on-failure >"$logs/run.log" 2>&1
            then
                passed=$((passed + 1))
            else
                mv "$logs/run.log" "$logs/$suite-$(date +%s%N).log"
            fi
        done
        echo "$suite ($build): $passed of $runs runs passed"
    done
}

repeat build desktop_tests_openbox desktop_tests_icewm readability_tests_default \
    readability_tests_qt6ct_darker readability_tests_adwaita_dark screen_reader_tests \
    screen_reader_speech_tests
[ ! -f build-windows/tests/desktop/desktop_tests.exe ] ||
    repeat build-windows desktop_tests_wine readability_tests_wine \
        readability_tests_wine_high_contrast
