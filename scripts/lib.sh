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

# logged LOG COMMAND...: runs the command with its output in LOG; on failure shows its tail.
logged() {
    local log=$1
    shift
    "$@" >"$log" 2>&1 && return 0
    tail -n 60 "$log" >&2
    echo "failed: $* (the whole log: $log)" >&2
    return 1
}
