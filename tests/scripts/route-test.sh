#!/usr/bin/env bash
# The test command's own verdict. A scratch copy of the route (scripts/test.sh and
# scripts/lib.sh as they are), whose steps' commands are stand-ins that pass or fail as each case
# plants, must exit with success only where every step passed, in the foreground or beside, and
# name the step that failed in its table. A step past its budget fails; a process a step leaves
# running fails the route at its end, named, and is ended; every step sees a temporary folder of
# the route's own, which goes with it.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
source "$root/tests/support/script-test.sh"
# Whatever a case left running (its stand-in's process ids in $scratch/pids), ended with it.
cleanup() {
    local pid
    while read -r pid; do kill "$pid" 2>/dev/null || true; done <"$scratch/pids" 2>/dev/null
    rm -rf "$scratch"
}
trap cleanup EXIT

tree=$scratch/tree
mkdir -p "$tree/scripts" "$scratch/bin" "$scratch/plant" "$scratch/caller-tmp"
cp "$root/scripts/test.sh" "$root/scripts/lib.sh" "$root/scripts/leftovers.py" "$tree/scripts/"
git -C "$tree" init -q
# Every other script the route runs, and cmake, ctest and ccache, are one stand-in: it notes
# what ran, with the TMPDIR it saw, and passes unless the case planted a failure for it
# ($scratch/plant/NAME: its status), a run past the budget (NAME.slow) or a process left
# running (NAME.leave). NAME is the script's or the program's name, with the preset for cmake.
stand_in=$scratch/bin/stand-in
cat >"$stand_in" <<'EOF'
#!/usr/bin/env bash
name=$(basename "$0")
[ "$1" != --script ] || { name=$(basename "$2" .sh); shift 2; }
[ "$name" != cmake ] || name=cmake-${*: -1}
[ "$name" != ccache ] || exit 0
echo "$name $* (TMPDIR=$TMPDIR)" >>"$ZELVATO_STAND_IN/ran"
[ ! -f "$ZELVATO_STAND_IN/plant/$name.leave" ] || {
    setsid sleep 300 </dev/null >/dev/null 2>&1 &
    echo "$!" >>"$ZELVATO_STAND_IN/pids"
}
[ ! -f "$ZELVATO_STAND_IN/plant/$name.slow" ] || exec sleep 300
[ ! -f "$ZELVATO_STAND_IN/plant/$name" ] || exit "$(cat "$ZELVATO_STAND_IN/plant/$name")"
exit 0
EOF
chmod +x "$stand_in"
for program in cmake ctest ccache; do ln -s "$stand_in" "$scratch/bin/$program"; done
# The route's scripts call "bash scripts/NAME.sh": each such script is the stand-in.
for script in setup style-check windows-qt deb package-check reproducible debian-root windows; do
    # shellcheck disable=SC2016 # expanded where the stand-in runs
    printf '#!/usr/bin/env bash\nexec "%s" --script "$0" "$@"\n' "$stand_in" \
        >"$tree/scripts/$script.sh"
done

# route CASE [BUDGET]: the scratch route as CI runs it, every step asked for, with the stand-ins
# first on PATH; its output in $scratch/CASE.out, its status in $status. BUDGET, where given,
# replaces every budget of test.sh (a time as timeout(1) reads it).
route() {
    local name=$1
    rm -f "$scratch/ran" "$tree/build/route-steps.tsv"
    [ -z "${2:-}" ] || sed -i -E "s/--budget [0-9]+m /--budget $2 /" "$tree/scripts/test.sh"
    status=0
    env -i PATH="$scratch/bin:$PATH" HOME="$scratch" TMPDIR="$scratch/caller-tmp" CI=true \
        ZELVATO_STAND_IN="$scratch" XDG_CACHE_HOME="$scratch/cache" ZELVATO_LEFTOVER_PATIENCE=3 \
        bash "$tree/scripts/test.sh" >"$scratch/$name.out" 2>&1 || status=$?
    [ -z "${2:-}" ] || cp "$root/scripts/test.sh" "$tree/scripts/test.sh"
}

# row STEP: the route's table's line for the step whose name starts so ("" where there is none).
row() { awk -F'\t' -v step="$1" 'index($1, step) == 1 { print $3; exit }' \
            "$tree/build/route-steps.tsv" 2>/dev/null; }

# expect CASE STATUS STEP OUTCOME: the route ended with status 0 or not (STATUS: pass or fail),
# and its table's row for STEP says OUTCOME (a prefix of it: passed, FAILED (3), ...).
expect() {
    local case=$1 want=$2 step=$3 outcome=$4 got
    if [ "$want" = pass ] && [ "$status" -ne 0 ]; then
        fail "$case: the route failed (status $status):"$'\n'"$(tail -n 40 "$scratch/$case.out")"
    elif [ "$want" = fail ] && [ "$status" -eq 0 ]; then
        fail "$case: the route ended with success:"$'\n'"$(tail -n 40 "$scratch/$case.out")"
    fi
    got=$(row "$step")
    [[ $got == "$outcome"* ]] ||
        fail "$case: the table says \"$got\" for \"$step\", not \"$outcome\":"$'\n'"$(
            cat "$tree/build/route-steps.tsv" 2>/dev/null)"
}

# 1. Every step passes: so does the route, each step with a temporary folder of the route's
# own (not the caller's, which the route's folder lies in), gone afterwards.
route every-step-passes
expect every-step-passes pass "the machine as the route found it" passed
expect every-step-passes pass "Windows: tests under Wine 10" passed
folders=$(grep -o 'TMPDIR=[^)]*' "$scratch/ran" | sort -u)
if [[ $folders != "TMPDIR=$scratch/caller-tmp/zelvato-route."* ]] ||
    [ "$(wc -l <<<"$folders")" != 1 ]; then
    fail "the steps' TMPDIR is not one folder of the route's own: $folders"
fi
[ -z "$(ls -A "$scratch/caller-tmp")" ] || fail "the route's temporary folder is left behind"

# 2. A step in the foreground fails: the route stops there, fails, and names it.
echo 3 >"$scratch/plant/cmake-plain"
route foreground-step-fails
expect foreground-step-fails fail "plain: build and tests" "FAILED (3)"
[ -z "$(row "sanitizers")" ] || fail "the route went on after a failed step"
grep -q "The route FAILED: plain: build and tests" "$scratch/foreground-step-fails.out" ||
    fail "the route's last words do not name the failed step"
rm "$scratch/plant/cmake-plain"

# 3. A step beside the others fails while every step in the foreground passes.
echo 5 >"$scratch/plant/reproducible"
route beside-step-fails
expect beside-step-fails fail "reproducible: the .deb" "FAILED (5)"
rm "$scratch/plant/reproducible"

# 4. The step beside that the route waits for first fails: so does its waiting step.
echo 6 >"$scratch/plant/deb"
route waited-for-step-fails
expect waited-for-step-fails fail "Debian package: build" "FAILED (6)"
expect waited-for-step-fails fail "Debian package: waiting for its build" "FAILED (6)"
rm "$scratch/plant/deb"

# 5. A step that runs past its budget is stopped there, and fails the route.
touch "$scratch/plant/style-check.slow"
route step-past-its-budget 2s
expect step-past-its-budget fail "style: clang-format and shellcheck" "FAILED (124)"
rm "$scratch/plant/style-check.slow"

# 6. A step that leaves a process running: every step passes, but the route fails at its end,
# names the process, and ends it.
touch "$scratch/plant/cmake-asan.leave"
route process-left-running
expect process-left-running fail "the machine as the route found it" "FAILED"
expect process-left-running fail "sanitizers: build and tests" passed
grep -q "left running: process [0-9]*: sleep 300" "$scratch/process-left-running.out" ||
    fail "the leftover process is not named:"$'\n'"$(tail -n 20 "$scratch/process-left-running.out")"
# (Ended, it may wait a moment as a zombie for the system to reap it.)
running() { [ -e "/proc/$1" ] && [ "$(awk '{ print $3 }' "/proc/$1/stat" 2>/dev/null)" != Z ]; }
while read -r pid; do
    ! running "$pid" || fail "the process left running ($pid) was not ended"
done <"$scratch/pids"
rm "$scratch/plant/cmake-asan.leave"

finish
