#!/usr/bin/env bash
# shellcheck disable=SC2016 # the planted substitutions are perl's, their $1 its own
# The project's checks of itself fail on what they are there for. Each mismatch is planted in a
# scratch copy of the checkout, one at a time, and the check run there must fail and say so; on
# the copy as it is, each passes.
#   - HACKING.md's table of the layers against CMake's links (tools/layers.py --check): a row of
#     the table changed, a link added in a library's CMake file;
#   - docs/testing.md's map of the route against scripts/test.sh and the test presets
#     (tools/route_map.py --check): a step added to the route with no row, a row with no step, a
#     budget, how a step runs, two rows swapped, and a test preset's filter changed.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
source "$root/tests/support/script-test.sh"

tree=$scratch/tree
mkdir -p "$tree"
tar -C "$root" --exclude='./build*' --exclude=./.git --exclude=./dist -cf - . | tar -C "$tree" -xf -

# check NAME EXPECTED PATTERN COMMAND...: the check, run in the scratch tree; EXPECTED is pass or
# fail, and a failing check must say PATTERN.
check() {
    local name=$1 expected=$2 pattern=$3 output status=0
    shift 3
    output=$(cd "$tree" && "$@" 2>&1) || status=$?
    expect_check "$name" "$expected" "$pattern" "$status" "$output"
}

# plant FILE PERL NAME PATTERN COMMAND...: the fault (a perl substitution over the whole file),
# the check expected to fail saying PATTERN, then the file as it was.
plant() {
    local file=$1 change=$2 name=$3 pattern=$4
    shift 4
    cp "$tree/$file" "$scratch/kept"
    perl -0pi -e "$change" "$tree/$file"
    if cmp -s "$tree/$file" "$scratch/kept"; then
        fail "$name: nothing was planted in $file"
    else
        check "$name" fail "$pattern" "$@"
    fi
    cp "$scratch/kept" "$tree/$file"
}

layers=(python3 tools/layers.py --check HACKING.md)
check "the layers, as they are" pass "" "${layers[@]}"
plant HACKING.md 's/(0      zelvato_calendar)/1      zelvato_calendar/' \
    "a row of the layers changed" "layers are not the build's" "${layers[@]}"
plant src/widgets/CMakeLists.txt 's/(PRIVATE zelvato_appearance)/$1 zelvato_identity/' \
    "a link added to a library" "layers are not the build's" "${layers[@]}"

map=(python3 tools/route_map.py --check docs/testing.md)
check "the route's map, as it is" pass "" "${map[@]}"
plant scripts/test.sh 's/(route_step --budget 5m "style)/route_step --budget 1m "a new step" true\n$1/' \
    "a step added to the route" "a step of the route has no row: a new step" "${map[@]}"
plant docs/testing.md 's/\| 4 \| style[^\n]*\n//' \
    "a step's row taken out" "a step of the route has no row: style" "${map[@]}"
plant docs/testing.md 's/(\| plain: build and tests \| always \| foreground \|) 25m/$1 99m/' \
    "a budget" 'the row of "plain: build and tests" says always | foreground | 99m' "${map[@]}"
plant docs/testing.md 's/(\| Debian package: build \| ZELVATO_PACKAGE_TEST=1 \|) beside/$1 foreground/' \
    "how a step runs" 'the row of "Debian package: build"' "${map[@]}"
plant docs/testing.md 's/(\| 20 \|) the machine as the route found it/$1 the machine as it was/' \
    "a row with no step" "a row names no step of the route: the machine as it was" "${map[@]}"
plant docs/testing.md 's/\| 5 \| (plain[^\n]*)\n\| 6 \| (fuzz[^\n]*)/| 5 | $2\n| 6 | $1/' \
    "two rows swapped" "not in the route's order" "${map[@]}"
plant CMakePresets.json 's/"filter": \{ "exclude": \{ "label": "on-request" \} \}/"filter": {}/' \
    "a test preset that leaves out no label" \
    'the row of "plain: build and tests" says always | foreground | 25m | `on-request`' "${map[@]}"

finish
