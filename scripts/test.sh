#!/usr/bin/env bash
# Builds Zelvato and runs every test: in a plain build, then the engine's fuzz target for a
# bounded time, then (on CI) the Debian package installed with apt and checked, then (on CI) the
# Windows program under Wine and every package built twice and compared, then every test again
# under AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh

jobs=$(nproc)
werror=OFF
if [ "${CI:-}" = "true" ]; then
    werror=ON
fi

# The plain build is configured exactly as the run command does it.
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZELVATO_WERROR="$werror" >/dev/null
cmake --build build -j "$jobs"
ctest --test-dir build --output-on-failure -j "$jobs"

# The engine under libFuzzer (Clang), from the committed seeds; new inputs go to a scratch folder.
CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZELVATO_FUZZ=ON \
    -DZELVATO_WERROR="$werror" >/dev/null
cmake --build build-fuzz -j "$jobs"
corpus=$(mktemp -d)
trap 'rm -rf "$corpus"' EXIT
echo "Fuzzing the conversions for ${ZELVATO_FUZZ_SECONDS:-30} s ..."
# A failing input is kept in the build folder, never in the checkout.
if ! LSAN_OPTIONS=suppressions=tests/sanitizers/lsan.supp build-fuzz/fuzz/conversion_fuzz \
        -max_total_time="${ZELVATO_FUZZ_SECONDS:-30}" \
        -artifact_prefix=build-fuzz/ -print_final_stats=1 "$corpus" fuzz/corpus \
        >build-fuzz/fuzz.log 2>&1; then
    tail -n 40 build-fuzz/fuzz.log
    echo "fuzzing found a fault (build-fuzz/fuzz.log)" >&2
    exit 1
fi
grep -E "^stat::number_of_executed_units" build-fuzz/fuzz.log || true

# The Debian package, installed with apt: system-wide, so on CI or when asked for.
if [ "${CI:-}" = "true" ] || [ "${ZELVATO_PACKAGE_TEST:-}" = "1" ]; then
    bash scripts/package-check.sh
else
    echo "Skipping the package install check (it installs system-wide; set ZELVATO_PACKAGE_TEST=1)"
fi

# The Windows program, cross-built and tested under Wine: on CI, or when asked for. The first run
# builds Qt for Windows into a cache outside the checkout (about a quarter of an hour on 2 cores).
if [ "${CI:-}" = "true" ] || [ "${ZELVATO_WINDOWS_TEST:-}" = "1" ]; then
    bash scripts/windows.sh test
    # The .deb, zelvato.exe, the zip and the .msi, each built twice, agree byte for byte.
    bash scripts/reproducible.sh
else
    echo "Skipping the Windows build and its tests under Wine (set ZELVATO_WINDOWS_TEST=1;" \
         "the first run builds Qt for Windows, about a quarter of an hour)"
fi

cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DZELVATO_SANITIZE=ON \
    -DZELVATO_WERROR="$werror" >/dev/null
cmake --build build-asan -j "$jobs"
# The sanitizers' options and their one suppression file come with each test's own environment.
ctest --test-dir build-asan --output-on-failure -j "$jobs"

