#!/usr/bin/env bash
# Builds Zelvato and runs every test: the plain build, then the engine's fuzz target for a bounded
# time, then (on CI) the Debian package installed and checked by its autopkgtests, then (on CI)
# the Windows program under Wine and every package built twice and compared, then every test
# again under AddressSanitizer and UndefinedBehaviorSanitizer. (The builds: CMakePresets.json.)
set -euo pipefail
source "$(dirname "$0")/lib.sh"
bash scripts/setup.sh

# The plain build is the run command's.
cmake --preset plain >/dev/null && cmake --build --preset plain
ctest --preset plain -j "$(nproc)"

# The engine under libFuzzer, from the committed seeds; new inputs go to a scratch folder, and a
# failing input is kept in the build folder, never in the checkout.
cmake --preset fuzz >/dev/null && cmake --build --preset fuzz
corpus=$(mktemp -d)
trap 'rm -rf "$corpus"' EXIT
echo "Fuzzing the conversions for ${ZELVATO_FUZZ_SECONDS:=30} s ..."
LSAN_OPTIONS=suppressions=tests/sanitizers/lsan.supp logged build-fuzz/fuzz.log \
    build-fuzz/fuzz/conversion_fuzz -max_total_time="$ZELVATO_FUZZ_SECONDS" \
    -artifact_prefix=build-fuzz/ -print_final_stats=1 "$corpus" fuzz/corpus
grep -E "^stat::number_of_executed_units" build-fuzz/fuzz.log || true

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
cmake --preset asan >/dev/null && cmake --build --preset asan
ctest --preset asan -j "$(nproc)"
