#!/usr/bin/env bash
# Builds Zelvato and runs every test: the plain build, then the engine's fuzz target for a bounded
# time, then (on CI) the Debian package installed and checked by its autopkgtests, then (on CI)
# the Windows program under Wine and every package built twice and compared, then every test
# again under AddressSanitizer and UndefinedBehaviorSanitizer. Each build is a workflow of
# CMakePresets.json: configured, built and tested.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
bash scripts/setup.sh
export CTEST_PARALLEL_LEVEL=${CTEST_PARALLEL_LEVEL:-$(nproc)}

# The plain build is the run command's.
cmake --workflow --preset plain
# The engine under libFuzzer, from the committed seeds, for ZELVATO_FUZZ_SECONDS (30 unless told).
cmake --workflow --preset fuzz

# What installs system-wide or takes long runs on CI, or when asked for.
asked() { [ "${CI:-}" = true ] || [ "${!1:-}" = 1 ]; }
if asked ZELVATO_PACKAGE_TEST; then
    bash scripts/package-check.sh
else
    echo "Skipping the package install check (it installs system-wide; set ZELVATO_PACKAGE_TEST=1)"
fi
# The first Windows run builds Qt for Windows into a cache outside the checkout (about a quarter
# of an hour on 2 cores). Then the .deb, zelvato.exe, the zip and the .msi, each built twice.
if asked ZELVATO_WINDOWS_TEST; then
    bash scripts/windows.sh test
    bash scripts/reproducible.sh
else
    echo "Skipping the Windows build and its tests under Wine (set ZELVATO_WINDOWS_TEST=1;" \
         "the first run builds Qt for Windows, about a quarter of an hour)"
fi

# The sanitizers' options and their one suppression file come with each test's own environment.
cmake --workflow --preset asan
