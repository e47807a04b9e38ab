#!/usr/bin/env bash
# Runs the real-desktop suite N times in a row on Linux (openbox, icewm) and, when the Windows
# build is there, under Wine; prints how many runs of each passed and keeps the log of each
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

for wm in openbox icewm; do
    passed=0
    for _ in $(seq 1 "$runs"); do
        run "$wm" build "desktop_tests_$wm" && passed=$((passed + 1))
    done
    echo "desktop suite, $wm: $passed of $runs runs passed"
done

if [ -f build-windows/tests/desktop/desktop_tests.exe ]; then
    source scripts/desktop.sh
    source scripts/wine.sh
    start_desktop openbox
    scratch=$(mktemp -d)
    make_wine_prefix "$scratch/wine-96" 96
    export ZELVATO_WINEPREFIX=$scratch/wine
    passed=0
    for _ in $(seq 1 "$runs"); do
        run wine build-windows desktop_tests_wine && passed=$((passed + 1))
    done
    WINEPREFIX=$scratch/wine-96 wineserver -k 2>/dev/null || true
    rm -rf "$scratch"
    echo "desktop suite, Windows build under Wine: $passed of $runs runs passed"
fi
