#!/usr/bin/env bash
# The package check's own check (run-command-installs.sh) fails when it should: a package that
# depends on what the run command installs passes it, and one that depends on a package the run
# command brings nowhere fails it, naming that package. Both are stand-in packages made here.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../support/script-test.sh"

# stand_in NAME DEPENDS: a package of nothing that depends on DEPENDS.
stand_in() {
    mkdir -p "$scratch/$1/DEBIAN"
    printf 'Package: %s\nVersion: 1\nArchitecture: all\nMaintainer: nobody <nobody@example.org>\nDepends: %s\nDescription: a stand-in\n' \
        "$1" "$2" >"$scratch/$1/DEBIAN/control"
    dpkg-deb --build --root-owner-group "$scratch/$1" "$scratch/$1.deb" >/dev/null
}

# What the program depends on by name (debian/control), and a library that the run command's
# Qt brings with it: both are installed by the run command.
stand_in brought 'fonts-wine, qt6-qpa-plugins, libqt6core6 (>= 6.4) | libqt6core6t64'
output=$(bash "$here/run-command-installs.sh" "$scratch/brought.deb" 2>&1) ||
    fail "a package of what the run command installs failed the check:"$'\n'"$output"

# A package no part of the run command brings.
stand_in missing 'fonts-wine, xcowsay'
if output=$(bash "$here/run-command-installs.sh" "$scratch/missing.deb" 2>&1); then
    fail "a package that depends on xcowsay passed the check:"$'\n'"$output"
elif ! grep -q "depends on xcowsay, which the run command does not install" <<<"$output"; then
    fail "the check failed without naming xcowsay:"$'\n'"$output"
fi

finish
