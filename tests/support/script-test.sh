# shellcheck shell=bash
# What the tests of the project's own scripts share. Sourced: a scratch folder ($scratch) that
# goes when the test ends, fail MESSAGE to count a failure, and finish to say how many failed and
# end with that verdict.
scratch=$(mktemp -d)
trap 'rm -rf --one-file-system "$scratch"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
finish() {
    echo "$failures failed"
    [ "$failures" = 0 ]
}
