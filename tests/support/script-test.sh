# shellcheck shell=bash
# What the tests of the project's own scripts share. Sourced: a scratch folder ($scratch) that
# goes when the test ends, fail MESSAGE to count a failure, expect_check to judge one run of a
# check, and finish to say how many failed and end with that verdict.
scratch=$(mktemp -d)
trap 'rm -rf --one-file-system "$scratch"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
# expect_check NAME EXPECTED PATTERN STATUS OUTPUT: a check ended with STATUS, printing OUTPUT;
# EXPECTED is pass or fail, and a failing check must say PATTERN.
expect_check() {
    local name=$1 expected=$2 pattern=$3 status=$4 output=$5
    case $expected in
        pass) [ "$status" = 0 ] || fail "$name: the check failed:"$'\n'"$output" ;;
        fail) if [ "$status" = 0 ]; then
                  fail "$name: the check passed"
              elif ! grep -qF -- "$pattern" <<<"$output"; then
                  fail "$name: the check failed without saying \"$pattern\":"$'\n'"$output"
              fi ;;
    esac
}
finish() {
    echo "$failures failed"
    [ "$failures" = 0 ]
}
