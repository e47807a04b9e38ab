#!/usr/bin/env bash
# Runs the real-desktop suites N times in a row on Linux (the desktop suite under openbox and
# icewm, the readability suite in each colour scheme, the screen reader's view and what Orca
# speaks) and, when the Windows build is there, under Wine (the desktop suite, the readability
# suite in the default and the high-contrast colours); prints how many runs of each passed and keeps the log of each
# failed run in the folder it names. Meant to be run beside a load (a parallel build): a suite
# that fails now and then on unchanged code shows here.
#
#   tools/repeat-desktop.sh [N]        (10 unless told; needs build/ and, for Wine, build-windows/)
set -uo pipefail
cd "$(dirname "$0")/.."
runs=${1:-10}
logs=$(mktemp -d)
echo "logs of failed runs: $logs"

# run NAME BUILD_DIR TEST: one run, its log kept when it fails.
run() {
    ctest --test-dir "$2" -R "$3" --output-on-failure >"$logs/run.log" 2>&1 && return 0
    mv "$logs/run.log" "$logs/$1-$(date +%s%N).log"
    return 1
}

for suite in desktop_tests_openbox desktop_tests_icewm readability_tests_default \
             readability_tests_qt6ct_darker readability_tests_adwaita_dark screen_reader_tests \
             screen_reader_speech_tests; do
    passed=0
    for _ in $(seq 1 "$runs"); do
        run "$suite" build "^$suite\$" && passed=$((passed + 1))
    done
    echo "$suite: $passed of $runs runs passed"
done

if [ -f build-windows/tests/desktop/desktop_tests.exe ]; then
    source scripts/desktop.sh
    source scripts/wine.sh
    start_desktop openbox
    scratch=$(mktemp -d)
    make_wine_prefix "$scratch/wine-96" 96
    make_wine_prefix "$scratch/wine-96-high-contrast-black" 96 high-contrast-black
    export ZELVATO_WINEPREFIX=$scratch/wine
    for suite in desktop_tests_wine readability_tests_wine readability_tests_wine_high_contrast; do
        passed=0
        for _ in $(seq 1 "$runs"); do
            run "$suite" build-windows "^$suite\$" && passed=$((passed + 1))
        done
        echo "$suite (Windows build under Wine): $passed of $runs runs passed"
    done
    for prefix in 96 96-high-contrast-black; do
        WINEPREFIX=$scratch/wine-$prefix wineserver -k 2>/dev/null || true
    done
    rm -rf "$scratch"
fi
