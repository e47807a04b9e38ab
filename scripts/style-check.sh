#!/usr/bin/env bash
# Checks the sources' style: every C++ file laid out as .clang-format says (by clang-format 14),
# and every shell script
# free of shellcheck's findings (read with .shellcheckrc). Shows each difference and how to mend
# it, and fails if there is any.
#
#   style-check.sh [FOLDER]    the files git tracks in FOLDER (this checkout unless told)
#
# A table that reads better laid out by hand sits between "// clang-format off" and "on", with a
# comment that says why; a finding the script means sits under "# shellcheck disable=SCnnnn" with
# a comment that says why.
set -euo pipefail
cd "${1:-$(dirname "$0")/..}"
mapfile -t cxx < <(git ls-files '*.cpp' '*.h')
mapfile -t scripts < <(git ls-files | while read -r file; do
    case $file in
        *.sh) echo "$file" ;;
        *) [ -f "$file" ] && head -n1 "$file" | grep -qE '^#!.*\b(ba)?sh\b' && echo "$file" ;;
    esac
done)

failed=0
# The layout is clang-format 14's (Debian 12's). Debian 13's 19 lays some lines out otherwise
# (string literals in a << chain, short lambdas) whatever the configuration says, so there the
# C++ files are not checked, and it says so.
pinned=14
version=$(clang-format --version | grep -o 'version [0-9]*' | cut -d' ' -f2)
if [ "$version" != "$pinned" ]; then
    echo "The C++ layout is not checked here: clang-format $version, not $pinned, which it is pinned to."
    cxx=()
fi
misformatted=()
for file in "${cxx[@]}"; do
    if ! clang-format --style=file "$file" | diff -u --label "$file" --label "$file, formatted" \
        "$file" -; then
        misformatted+=("$file")
    fi
done
if ((${#misformatted[@]})); then
    echo "Not laid out as .clang-format says ($(clang-format --version)). To mend:"
    echo "    clang-format -i ${misformatted[*]}"
    failed=1
fi
if ! shellcheck "${scripts[@]}"; then
    echo "shellcheck found the above. Mend each as its page says, or, where the script means it,"
    echo "put \"# shellcheck disable=SCnnnn # why\" above the line."
    failed=1
fi
[ "$failed" = 0 ] && echo "Style: ${#cxx[@]} C++ files and ${#scripts[@]} shell scripts checked."
exit "$failed"
