#!/usr/bin/env bash
# The style check passes a tidy tree and fails on each kind of fault it is there for: a C++ file
# laid out otherwise than .clang-format says, and a shell script with a shellcheck finding (in a
# .sh file and in a script known by its first line alone). Each fault is planted in a scratch
# copy of a few of the checkout's own files, with the checkout's configuration.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
source "$root/tests/support/script-test.sh"

tree=$scratch/tree
mkdir -p "$tree/scripts" "$tree/src"
cp "$root/.clang-format" "$root/.shellcheckrc" "$tree/"
cp "$root/scripts/style-check.sh" "$root/scripts/lib.sh" "$root/scripts/run.sh" "$tree/scripts/"
cp "$root/src/calendar/GregorianDate.cpp" "$root/src/calendar/GregorianDate.h" "$tree/src/"
cp "$root/.ci/run" "$tree/ci-run"
git -C "$tree" init -q && git -C "$tree" add -A

# check WHAT EXPECTED [PATTERN]: runs the check on the scratch tree; EXPECTED is pass or fail,
# and a failing check must name PATTERN in what it prints.
check() {
    local output status=0
    output=$(bash "$tree/scripts/style-check.sh" "$tree" 2>&1) || status=$?
    expect_check "$1" "$2" "${3:-}" "$status" "$output"
}

check "the tidy tree" pass
# plant FILE SED_SCRIPT WHAT EXPECTED_PATTERN: the fault, checked for, then taken back.
plant() {
    cp "$tree/$1" "$scratch/kept"
    sed -i "$2" "$tree/$1"
    cmp -s "$tree/$1" "$scratch/kept" && { fail "$3: nothing was planted"; return; }
    check "$3" fail "$4"
    cp "$scratch/kept" "$tree/$1"
}
# The C++ layout is checked with the clang-format it is pinned to (scripts/style-check.sh).
if clang-format --version | grep -q 'version 14\.'; then
    plant src/GregorianDate.cpp '0,/ {$/s/ {$/ {  /' "spaces after a brace" "src/GregorianDate.cpp"
    plant src/GregorianDate.h '0,/ {$/s/ {$/\n{/' "a brace on a line of its own" \
        "clang-format -i src/GregorianDate.h"
else
    echo "Not planted in C++: this clang-format is not the one the layout is pinned to"
fi
# shellcheck disable=SC2016 # the planted lines are meant literally
plant scripts/run.sh '$a echo $(pwd)' "an unquoted expansion in a .sh script" "SC2046"
# shellcheck disable=SC2016 # the planted lines are meant literally
plant ci-run '$a cat $0' "an unquoted variable, in a script named by its first line" "SC2086"
check "the tree again, each fault taken back" pass

finish
