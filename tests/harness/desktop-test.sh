#!/usr/bin/env bash
# Desktops started at the same moment, as CTest starts the fixtures of several suites, each get
# a display of their own with a window manager of their own: ending one leaves the others whole.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
scratch=$(mktemp -d)
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# Each desktop in a shell of its own, as each fixture is, holding it until told to end it.
desktops=(a b c d)
shells=()
for name in "${desktops[@]}"; do
    bash -c '
        source "$1/harness/desktop.sh"
        trap stop_desktop EXIT
        start_desktop openbox || exit 1
        echo "$DISPLAY" >"$2.new" && mv "$2.new" "$2"
        until [ -e "$2.end" ]; do sleep 0.1; done' _ "$root" "$scratch/$name" &
    shells+=($!)
done
# shellcheck disable=SC2317 # the EXIT trap runs it
end_all() {
    local name
    for name in "${desktops[@]}"; do touch "$scratch/$name.end"; done
    wait
    rm -rf "$scratch"
}
trap end_all EXIT

source "$root/harness/desktop.sh"
for name in "${desktops[@]}"; do
    until_true 30 test -e "$scratch/$name" || fail "desktop $name did not start"
done
displays=()
for name in "${desktops[@]}"; do
    [ -e "$scratch/$name" ] && displays+=("$(cat "$scratch/$name")")
done
echo "displays: ${displays[*]}"
[ "$(printf '%s\n' "${displays[@]}" | sort -u | wc -l)" = "${#desktops[@]}" ] ||
    fail "desktops share a display: ${displays[*]}"

# The first ends; the others keep their server and their window manager.
touch "$scratch/a.end"
wait "${shells[0]}" || true
for display in "${displays[@]:1}"; do
    has_window_manager "$display" || fail "$display has no window manager after another desktop ended"
done

[ "$failures" = 0 ] && echo "every desktop had a display and a window manager of its own"
exit $((failures > 0))
