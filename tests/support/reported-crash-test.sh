#!/usr/bin/env bash
# reported-crash-test.sh PROGRAM [ARGS...]: the suite that crashes on purpose ends as a crash does
# (not with success), and the last thing it says names the function and the row it was in.
set -uo pipefail
output=$("$@" 2>&1)
status=$?
echo "$output"
[ "$status" -ne 0 ] || { echo "FAIL: the crashing suite ended with success"; exit 1; }
grep -qE 'CRASHED \([^)]*\) while checking crashesInItsSecondRow\(the row that crashes\)' \
    <<<"$output" || { echo "FAIL: the crash does not say what it was checking"; exit 1; }
echo "the crash said what it was checking (exit status $status)"
