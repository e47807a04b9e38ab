#!/usr/bin/env bash
# The program started with no display at all, and with one that nobody serves: one plain line
# on standard error, nothing on standard output, status 1.
set -uo pipefail
program=$1
failed=0
for display in "" ":59999"; do
    out=$(mktemp) err=$(mktemp)
    env -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM DISPLAY="$display" "$program" >"$out" 2>"$err"
    status=$?
    echo "DISPLAY='$display': status $status, said: $(cat "$err")"
    [ "$status" -eq 1 ] || { echo "FAIL: status $status, not 1"; failed=1; }
    [ "$(wc -l <"$err")" -eq 1 ] || { echo "FAIL: not one line"; failed=1; }
    grep -q "no display" "$err" || { echo "FAIL: does not say there is no display"; failed=1; }
    [ ! -s "$out" ] || { echo "FAIL: wrote to standard output"; failed=1; }
    rm -f "$out" "$err"
done
exit "$failed"
