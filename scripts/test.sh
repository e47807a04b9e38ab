#!/usr/bin/env bash
# Builds Zelvato and runs every test: the style check, the plain build, then the engine's fuzz
# target for a bounded time, the benchmarks each run once, briefly, then every test again under
# AddressSanitizer and UndefinedBehaviorSanitizer, then (on CI) the Debian package installed and
# checked by its autopkgtests, then (on CI) the plain suites and the package check on Debian
# 13, then (on CI) the Windows program and its tests under Wine, Debian 12's and Debian 13's. On
# CI every package is also built a second time and compared. Each build is a workflow of
# CMakePresets.json: configured, built and tested.
#
# The long steps that compile everything themselves run beside the others at idle priority, on
# what the others leave of the two cores: Qt for Windows (when not cached) and the .deb from the
# start, then the .deb's second build (reprotest) once the first is made, and the Windows
# packages' second build once the first are made.
#
# Each step is timed, and stopped at its budget; at the end (or where the route stops) the machine
# is checked for what the route left running or mounted, and a table gives each step's time and
# what it found in a cache (build/route-steps.tsv keeps it, to compare two runs). The route fails
# where any step failed, in the foreground or beside.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
# The route's table, its own temporary folder, the machine's note, and its verdict at the end
# (scripts/lib.sh). docs/testing.md's map of the route is checked against what this runs.
route_begin
export CTEST_PARALLEL_LEVEL=${CTEST_PARALLEL_LEVEL:-$(nproc)}

# What installs system-wide or takes long runs on CI, or when asked for.
asked() { [ "${CI:-}" = true ] || [ "${!1:-}" = 1 ]; }
windows=
asked ZELVATO_WINDOWS_TEST && windows=windows

route_step --budget 20m "set-up (apt)" bash scripts/setup.sh ${windows:+"$windows"}
if [ -n "$windows" ]; then
    # Qt for Windows, when it is not in the cache yet (about a quarter of an hour of both cores),
    # is built beside the Linux steps: on what they leave idle (linking, waiting for windows and
    # for apt), never slowing them. Its progress goes to a log.
    qt_log=$PWD/build/qt-windows.log
    beside_start qt_windows --budget 75m "Qt for Windows" "$qt_log" bash scripts/windows-qt.sh
fi
# The .deb needs the sources alone, and compiles everything itself (scripts/deb.sh): it too is
# built beside the steps from here on, in what their tests leave idle, rather than after them.
deb=
if asked ZELVATO_PACKAGE_TEST; then
    deb_log=$PWD/build/deb.log
    beside_start deb --budget 40m "Debian package: build" "$deb_log" bash scripts/deb.sh build-deb
fi
route_step --budget 5m "style: clang-format and shellcheck" bash scripts/style-check.sh
# The plain build is the run command's.
route_step --budget 25m "plain: build and tests" cmake --workflow --preset plain
# The engine under libFuzzer, from the committed seeds, for ZELVATO_FUZZ_SECONDS (30 unless told).
route_step --budget 10m "fuzz: build and ${ZELVATO_FUZZ_SECONDS:-30} s of fuzzing" \
    cmake --workflow --preset fuzz
# Each benchmark runs once, briefly, so that they keep building and running; bench/ times them.
route_step --budget 10m "benchmarks: build and one short run each" cmake --workflow --preset bench
# The sanitizers' options and their one suppression file come with each test's own environment.
route_step --budget 30m "sanitizers: build and tests" cmake --workflow --preset asan

deb_again=deb
if [ -n "$deb" ]; then
    beside_wait "Debian package: waiting for its build" deb "$deb_log" \
        '^Building the Debian package|\.deb$'
    route_step --budget 15m "Debian package: lintian, autopkgtests" \
        bash scripts/package-check.sh --built
    # reprotest builds it once more, varied, beside the steps from here on, and compares, with
    # the package the check built as one of its pair. Not sooner: while the autopkgtests
    # install the package, a package it builds with waits on a dpkg trigger for a moment, and
    # the build's check of its dependencies counts it missing.
    deb_again="deb-again"
else
    # Without a package built for the check, reprotest builds both of its pair itself.
    echo "Skipping the package install check (it installs system-wide; set ZELVATO_PACKAGE_TEST=1)"
fi
if [ -n "$windows" ]; then
    reproducible_deb_log=$PWD/build/reproducible-deb.log
    beside_start reproducible_deb --budget 45m "reproducible: the .deb" \
        "$reproducible_deb_log" bash scripts/reproducible.sh "$deb_again"
fi
# The plain suites and the package check again on Debian 13 (Qt 6.8, Orca 48, g++ 14), in a root
# of its own, made once and cached (scripts/debian-root.sh). On CI, or when asked for.
if asked ZELVATO_DEBIAN13_TEST; then
    route_step --budget 35m "Debian 13: plain build and tests, package check" \
        bash scripts/debian-root.sh trixie \
        'cmake --workflow --preset plain && bash scripts/package-check.sh'
fi
# Then zelvato.exe, the zip and the two .msi, and their tests under Wine. Meanwhile the Windows
# packages are built once more and compared with these: that build bypasses the compiler cache,
# and takes the cores the tests leave idle.
if [ -n "$windows" ]; then
    beside_wait "Qt for Windows: waiting for it" qt_windows "$qt_log" \
        '^  Qt for Windows: (50|100)%|^Qt .* (cached|installed) in'
    route_step --budget 30m "Windows: build and packages" bash scripts/windows.sh with-tests
    reproducible_log=$PWD/build/reproducible.log
    beside_start reproducible --budget 40m "reproducible: the Windows packages again" \
        "$reproducible_log" bash scripts/reproducible.sh windows-again
    route_step --budget 20m "Windows: tests under Wine" ctest --preset windows
    # And under Debian 13's Wine 10, whose UI Automation reads the controls as Windows does: the
    # same build, in the Debian 13 root with this checkout bound in.
    if asked ZELVATO_DEBIAN13_TEST; then
        route_step --budget 20m "Windows: tests under Wine 10 (Debian 13)" \
            bash scripts/debian-root.sh --here trixie \
            "ctest --preset windows --parallel $CTEST_PARALLEL_LEVEL"
    fi
    beside_wait "reproducible: waiting for the .deb" reproducible_deb \
        "$reproducible_deb_log" '^Reproduction successful'
    beside_wait "reproducible: waiting for the Windows packages" reproducible \
        "$reproducible_log" 'the same twice'
else
    echo "Skipping the Windows build and its tests under Wine, and the reproducibility builds" \
         "(set ZELVATO_WINDOWS_TEST=1; the first run builds Qt for Windows, about a quarter of" \
         "an hour)"
fi
