#!/usr/bin/env bash
# Start-up of the Windows build under Wine: Zelvato's probe against a bare Qt program built the same
# way and against the same window built by plain Qt (both take the program's font set-up), started
# in turn, each start timed from just before Wine is asked to run it to its "painted" line. One Wine
# prefix and one display for all starts, wineserver kept running, so both sides pay the same.
#
#   bench/windows-startup.sh BUILD_DIR [RUNS [OTHER_BUILD_DIR]]
#       BUILD_DIR from "scripts/windows.sh bench" (build-windows-bench); OTHER_BUILD_DIR,
#       another such build (say, against another Qt), whose program is started in turn too.
set -euo pipefail
build=$(realpath "$1")
runs=${2:-15}
other=${3:+$(realpath "$3")}
source "$(dirname "$0")/../harness/wine.sh"
wine_scratch
start_desktop openbox
make_wine_prefix "$scratch/wine"
wineserver -p # one server for the whole run, kept up between starts

# Each probe in a copy of the program's folder as scripts/windows.sh stages it for the zip.
stage=$(find "$build/stage" -mindepth 1 -maxdepth 1 -type d -name 'zelvato-*' | head -n1)
[ -n "$stage" ] || { echo "no staged program in $build/stage: run scripts/windows.sh" >&2; exit 1; }
for probe in zelvato bare same; do
    cp -r "$stage" "$scratch/$probe"
    cp "$build/bench/startup_probe_$probe.exe" "$scratch/$probe/"
done
probes=(zelvato bare same)
if [ -n "$other" ]; then
    other_stage=$(find "$other/stage" -mindepth 1 -maxdepth 1 -type d -name 'zelvato-*' | head -n1)
    [ -n "$other_stage" ] || { echo "no staged program in $other/stage" >&2; exit 1; }
    cp -r "$other_stage" "$scratch/other"
    cp "$other/bench/startup_probe_zelvato.exe" "$scratch/other/startup_probe_other.exe"
    probes+=(other)
fi

time_once() { # prints milliseconds from start to "painted"
    local dir=$scratch/$1 start end
    start=$(date +%s%N)
    (cd "$dir" && { wine "./startup_probe_$1.exe" || true; } | grep -m1 -q painted)
    end=$(date +%s%N)
    echo $(((end - start) / 1000000))
}

for probe in "${probes[@]}"; do time_once "$probe" >/dev/null; done # warm up
zelvato=() bare=() same=() other_times=()
for _ in $(seq 1 "$runs"); do
    zelvato+=("$(time_once zelvato)")
    bare+=("$(time_once bare)")
    same+=("$(time_once same)")
    [ -z "$other" ] || other_times+=("$(time_once other)")
done
stats() { printf '%s\n' "$@" | sort -n | awk '{a[NR]=$1} END {printf "min %d, median %d, max %d ms", a[1], a[int((NR+1)/2)], a[NR]}'; }
median() { printf '%s\n' "$@" | sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }
echo "Start to first frame under Wine, $runs starts each:"
echo "  Zelvato:   $(stats "${zelvato[@]}")"
echo "  bare Qt:   $(stats "${bare[@]}")"
echo "  same window: $(stats "${same[@]}")"
awk -v z="$(median "${zelvato[@]}")" -v b="$(median "${bare[@]}")" -v s="$(median "${same[@]}")" \
    'BEGIN {printf "  ratio of medians: %.2f against bare Qt, %.2f against the same window\n", z / b, z / s}'
if [ -n "$other" ]; then
    echo "  the other build ($other): $(stats "${other_times[@]}")"
    awk -v z="$(median "${zelvato[@]}")" -v o="$(median "${other_times[@]}")" \
        'BEGIN {printf "  ratio of medians: %.2f against the other build\n", z / o}'
fi
