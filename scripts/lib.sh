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

# ccache_hits: the compiler cache's count of hits, from its log of each compile's outcome
# (CCACHE_STATSLOG, a line a counter) on standard input; nothing where it compiled nothing. The
# log is the step's own, where the cache's statistics are every build's that shares the cache
# (another clone's test command running beside this one).
ccache_hits() {
    awk '$1 ~ /^(direct|preprocessed)_cache_hit$/ { hits++ } $1 == "cache_miss" { misses++ }
        END { if (hits + misses) printf "compiler cache: %d of %d hits (%d %%)\n",
                  hits, hits + misses, 100 * hits / (hits + misses) }'
}

# ---- A route of steps (scripts/test.sh) -------------------------------------------------------
# route_begin starts one: a table of its steps (route_table, a file of the build folder,
# tab-separated: step, seconds, how it went, what caches gave), a temporary folder of its own
# (TMPDIR, whatever the caller's), and a note of the machine's mounts; every process of the
# route carries its ID in ZELVATO_ROUTE_ID, so that its end can tell what the route left
# (scripts/leftovers.py). route_end, on EXIT, ends what still runs beside, checks the machine,
# prints the table, and gives the route's verdict: it fails where any step failed, in the
# foreground or beside.
#
# With ZELVATO_ROUTE_PLAN=FILE nothing runs: each step is written to FILE as it would start
# (step, how it runs, its budget, its command), which docs/testing.md's map of the route is
# checked against.
route_table=$PWD/build/route-steps.tsv
route_begin() {
    if [ -n "${ZELVATO_ROUTE_PLAN:-}" ]; then
        : >"$ZELVATO_ROUTE_PLAN"
        trap 'printf "%s\t%s\t%s\t%s\n" "$route_check" "at the end, passed or failed" - \
            "python3 scripts/leftovers.py check" >>"$ZELVATO_ROUTE_PLAN"' EXIT
        return 0
    fi
    mkdir -p "$(dirname "$route_table")"
    rm -f "$route_table"
    route_started=$SECONDS
    ZELVATO_ROUTE_ID=$(od -An -N6 -tx1 /dev/urandom | tr -d ' \n')
    export ZELVATO_ROUTE_ID
    route_folder=$(mktemp -d "${TMPDIR:-/tmp}/zelvato-route.XXXXXX")
    export TMPDIR=$route_folder
    # (Read at the end, by then with Python: a fresh machine has it once set-up has run.)
    cp /proc/self/mountinfo "$(dirname "$route_table")/route-mounts"
    trap route_end EXIT
}

# The route's last step, which route_end runs: the machine as the route found it.
route_check="the machine as the route found it"

# The steps running beside the others: "process group<TAB>name", a line each.
route_beside=()

route_end() {
    local status=$? entry leftovers
    trap - EXIT
    for entry in "${route_beside[@]}"; do
        kill -- "-${entry%%$'\t'*}" 2>/dev/null || true
    done
    wait 2>/dev/null || true
    # Whatever the route started is over by now, passed or failed; what still runs or is still
    # mounted, the route left behind.
    local checked=passed start=$SECONDS
    if ! command -v python3 >/dev/null; then
        checked="FAILED (1)" leftovers="not checked: no python3 (the set-up did not finish)"
    elif ! leftovers=$(python3 scripts/leftovers.py check \
        "$(dirname "$route_table")/route-mounts" "$ZELVATO_ROUTE_ID" 2>&1); then
        checked="FAILED (1)"
        python3 scripts/leftovers.py end "$ZELVATO_ROUTE_ID"
    fi
    echo "$leftovers"
    printf '%s\t%d\t%s\t%s\n' "$route_check" $((SECONDS - start)) "$checked" \
        "$(paste -sd';' <<<"$leftovers" | sed 's/;/; /g')" >>"$route_table"
    rm -rf "$route_folder"
    printf '%s\t%d\t\t\n' "the whole route" $((SECONDS - route_started)) >>"$route_table"
    echo
    awk -F'\t' '{ printf "%-58s %3d min %02d s  %-10s %s\n", $1, $2 / 60, $2 % 60, $3, $4 }' \
        "$route_table"
    echo "(this table: $route_table)"
    # The verdict is the table's: a step that failed fails the route, wherever it ran.
    if grep -q $'\tFAILED' "$route_table"; then
        [ "$status" -ne 0 ] || status=1
        echo "The route FAILED: $(awk -F'\t' '$3 ~ /^FAILED/ { print $1 }' "$route_table" |
            paste -sd';' | sed 's/;/; /g')"
    elif [ "$status" -ne 0 ]; then
        echo "The route FAILED (status $status) outside its steps"
    fi
    exit "$status"
}

# route_step [--budget TIME] NAME COMMAND...: one step of the route, timed, and stopped where it
# runs past its budget (as timeout(1) reads a time: 20m, 90s; 20 minutes unless told; a shell
# function of this file runs without one). Its line in the table is written as soon as it ends,
# so a failed route still shows where its time went, with the compiler cache's hits in the step's
# own compiles.
route_step() {
    local budget=20m
    [ "$1" != --budget ] || { budget=$2; shift 2; }
    local name=$1 start=$SECONDS status=0 notes
    shift
    if [ -n "${ZELVATO_ROUTE_PLAN:-}" ]; then
        printf '%s\t%s\t%s\t%s\n' "$name" "${route_how:-foreground}" "$budget" "$*" \
            >>"$ZELVATO_ROUTE_PLAN"
        return 0
    fi
    notes=$(mktemp)
    echo "== $name ..."
    if [ "$(type -t "$1")" = function ]; then
        ZELVATO_STEP_NOTES=$notes "$@" || status=$?
    else
        # In the route's process group (a terminal's Ctrl+C reaches it), so at the budget only
        # the command itself is stopped; what it leaves, the route's end names and ends.
        ZELVATO_STEP_NOTES=$notes CCACHE_STATSLOG=$notes.compiles \
            timeout --foreground --kill-after=30 "$budget" "$@" || status=$?
        [ "$status" -ne 124 ] || echo "$name: ran past its budget of $budget" >&2
    fi
    [ ! -f "$notes.compiles" ] || ccache_hits <"$notes.compiles" >>"$notes"
    [ "$status" -ne 124 ] || echo "past its budget of $budget" >>"$notes"
    # A step may end beside another that runs in the background: one line at a time.
    { flock 9
      printf '%s\t%d\t%s\t%s\n' "$name" $((SECONDS - start)) \
          "$([ "$status" -eq 0 ] && echo passed || echo "FAILED ($status)")" \
          "$(paste -sd';' "$notes" | sed 's/;/; /g')" >>"$route_table"
    } 9>>"$route_table.lock"
    rm -f "$notes" "$notes.compiles"
    return "$status"
}

# beside_start VAR [--budget TIME] NAME LOG COMMAND...: a step of the route run in the
# background, at the lowest priority there is (on what the other steps leave of the cores), in a
# process group of its own and with no terminal to read from; its output goes to LOG, its
# process group into VAR, for beside_wait.
beside_start() {
    local var=$1 budget=20m
    shift
    [ "$1" != --budget ] || { budget=$2; shift 2; }
    local name=$1 log=$2
    shift 2
    if [ -n "${ZELVATO_ROUTE_PLAN:-}" ]; then
        route_how=beside route_step --budget "$budget" "$name"
        printf -v "$var" %s "$name"
        return 0
    fi
    mkdir -p "$(dirname "$log")"
    echo "$name: beside the next steps (log: $log)"
    set -m
    route_step --budget "$budget" "$name (beside the steps below, idle priority)" \
        chrt --idle 0 "$@" </dev/null >"$log" 2>&1 &
    printf -v "$var" %s "$!"
    route_beside+=("$!"$'\t'"$name")
    set +m
}

# beside_wait NAME VAR LOG PATTERN: a step of the route that waits for the step beside (started
# by beside_start VAR), then shows the lines of its log that match PATTERN, and its tail if it
# failed. It has no budget of its own: the step it waits for has one.
beside_wait() {
    local name=$1 var=$2 log=$3 pattern=$4
    route_how="waits for: ${!var}" route_step --budget - "$name" \
        beside_outcome "${!var}" "$log" "$pattern"
    printf -v "$var" %s ""
}

# beside_outcome PROCESS LOG PATTERN: what beside_wait runs.
beside_outcome() {
    local process=$1 log=$2 pattern=$3 status=0
    wait "$process" || status=$?
    grep -E "$pattern" "$log" || true
    [ "$status" -eq 0 ] || tail -n 60 "$log" >&2
    return "$status"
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
