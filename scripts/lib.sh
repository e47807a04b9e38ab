# shellcheck shell=bash
# What the project's bash scripts share. Sourced, not run; it moves to the checkout's root.
cd "$(dirname "${BASH_SOURCE[0]}")/.." || exit

# A command as root: through sudo unless this is root already.
as_root() { if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi; }

# The same commit builds the same bytes: every time a build records is the last commit's.
: "${SOURCE_DATE_EPOCH:=$(git log -1 --format=%ct 2>/dev/null)}"
[ -z "$SOURCE_DATE_EPOCH" ] || export SOURCE_DATE_EPOCH

# CI builds treat warnings as errors (the presets read this).
if [ "${CI:-}" = true ]; then export ZELVATO_WERROR=ON; fi

# Everything the scripts keep between runs lives in one folder, each thing under a key made of
# what it is made from: removing the folder makes the next run cold.
zelvato_cache=${XDG_CACHE_HOME:-$HOME/.cache}/zelvato

# Every build compiles through the compiler cache (ccache keys each object by the compiler, its
# arguments and the preprocessed source, so a hit is the object the compiler would make). Paths
# under the checkout are hashed relative to it, so another clone of the same commit hits too.
# CMake reads the launchers from the environment when it first configures a build folder; the
# reproducibility builds leave them out (scripts/reproducible.sh).
export CCACHE_DIR=$zelvato_cache/ccache CCACHE_BASEDIR=$PWD CCACHE_NOHASHDIR=true
export CCACHE_MAXSIZE=${CCACHE_MAXSIZE:-3G}
# The Windows builds' precompiled headers: ccache hashes the header's macros and the .gch itself
# (pch_defines, time_macros), and keeps each file's hash by its inode, so that the same .gch of some
# hundred megabytes is not read again for every source that includes it.
export CCACHE_SLOPPINESS=pch_defines,time_macros CCACHE_INODECACHE=true
export CMAKE_C_COMPILER_LAUNCHER=ccache CMAKE_CXX_COMPILER_LAUNCHER=ccache

# cache_note TEXT: what the running step of a route found in a cache or had to make (route_step).
cache_note() { [ -z "${ZELVATO_STEP_NOTES:-}" ] || echo "$*" >>"$ZELVATO_STEP_NOTES"; }

# ccache_hits: the compiler cache's count of hits, from its statistics (ccache --print-stats) on
# standard input; nothing where it compiled nothing.
ccache_hits() {
    awk -F'\t' '$1 ~ /_cache_hit$/ { hits += $2 } $1 == "cache_miss" { misses += $2 }
        END { if (hits + misses) printf "compiler cache: %d of %d hits (%d %%)\n",
                  hits, hits + misses, 100 * hits / (hits + misses) }'
}

# route_step NAME COMMAND...: one step of a route such as the test command, timed. Its line in
# $route_table (a file of the build folder, tab-separated: step, seconds, how it went, what
# caches gave) is written as soon as the step ends, so a failed route still shows where its
# time went; show_route prints the table. The compiler cache's count of hits is the step's own;
# a step run beside others (beside=1) compiles nothing through it and reports none.
route_table=$PWD/build/route-steps.tsv
route_step() {
    local name=$1 start=$SECONDS status=0 notes
    shift
    notes=$(mktemp)
    echo "== $name ..."
    [ -n "${beside:-}" ] || ccache --zero-stats >/dev/null 2>&1 || true
    ZELVATO_STEP_NOTES=$notes "$@" || status=$?
    # The compiler cache's own count of this step's compiles, where it made any.
    [ -n "${beside:-}" ] || ccache --print-stats 2>/dev/null | ccache_hits >>"$notes"
    mkdir -p "$(dirname "$route_table")"
    # A step may end beside another that runs in the background: one line at a time.
    { flock 9
      printf '%s\t%d\t%s\t%s\n' "$name" $((SECONDS - start)) \
          "$([ "$status" -eq 0 ] && echo passed || echo "FAILED ($status)")" \
          "$(paste -sd';' "$notes" | sed 's/;/; /g')" >>"$route_table"
    } 9>>"$route_table.lock"
    rm -f "$notes"
    return "$status"
}

# beside_start VAR NAME LOG COMMAND...: a step of the route run in the background, at the lowest
# priority there is (on what the other steps leave of the cores), in a process group of its own
# and with no terminal to read from; its output goes to LOG, its process group into VAR.
beside_start() {
    local var=$1 name=$2 log=$3
    shift 3
    mkdir -p "$(dirname "$log")"
    echo "$name: beside the next steps (log: $log)"
    set -m
    beside=1 route_step "$name (beside the steps below, idle priority)" chrt --idle 0 "$@" \
        </dev/null >"$log" 2>&1 &
    printf -v "$var" %s "$!"
    set +m
}

# beside_wait PROCESS LOG PATTERN: waits for such a step; shows the lines of its log that match
# PATTERN, and its tail if it failed.
beside_wait() {
    local process=$1 log=$2 pattern=$3 status=0
    wait "$process" || status=$?
    grep -E "$pattern" "$log" || true
    [ "$status" -eq 0 ] || tail -n 60 "$log" >&2
    return "$status"
}

# show_route: the route's table so far, and its whole time on the clock (steps in the background
# overlap the others, so the lines add up to more).
show_route() {
    [ -f "$route_table" ] || return 0
    printf '%s\t%d\t\t\n' "the whole route" "$SECONDS" >>"$route_table"
    echo
    awk -F'\t' '{ printf "%-58s %3d min %02d s  %-10s %s\n", $1, $2 / 60, $2 % 60, $3, $4 }' \
        "$route_table"
    echo "(this table: $route_table)"
}

# logged LOG COMMAND...: runs the command with its output in LOG; on failure shows its tail.
logged() {
    local log=$1
    shift
    "$@" >"$log" 2>&1 && return 0
    tail -n 60 "$log" >&2
    echo "failed: $* (the whole log: $log)" >&2
    return 1
}
