#!/usr/bin/env bash
# What the run command installs brings everything the installed program depends on: each entry
# of the built package's Depends (debian/control's own and those dpkg-shlibdeps found for the
# libraries it links) names a package that the run command's list installs, or that one of them
# depends on, however deep (apt's own reading of the archive). A package it misses would be
# absent from a fresh machine where the run command alone ran, and the window would open
# without it.
#
#   run-command-installs.sh PACKAGE.deb
set -euo pipefail
deb=$1
cd "$(dirname "$0")/../.."
mapfile -t listed < <(bash scripts/setup.sh --list program)
brought=$(apt-cache depends --recurse --no-recommends --no-suggests --no-conflicts --no-breaks \
              --no-replaces --no-enhances "${listed[@]}" | grep -v '^ ' | sort -u)
failed=0
# An entry a line, its version and architecture taken off; "a | b" is met by either.
while read -r entry; do
    met=''
    IFS='|' read -ra choices <<<"$entry"
    for choice in "${choices[@]}"; do
        name=$(sed 's/([^)]*)//; s/:[a-z0-9]*//; s/[[:space:]]//g' <<<"$choice")
        grep -qxF "$name" <<<"$brought" && met=1
    done
    if [ -n "$met" ]; then
        echo "brought: $entry"
    else
        echo "FAIL: the program depends on $entry, which the run command does not install"
        failed=1
    fi
done < <(dpkg-deb -f "$deb" Depends | tr ',' '\n' | sed 's/^[[:space:]]*//; /^$/d')
exit "$failed"
