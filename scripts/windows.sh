#!/usr/bin/env bash
# Builds Zelvato for 64-bit Windows on Debian and packs it three times:
# dist/zelvato-VERSION-win64.zip, the program with the Qt and compiler runtime DLLs it needs, ready
# to unzip and run anywhere; dist/zelvato-VERSION-win64.msi, the same folder as a Windows
# Installer package for all users; and dist/zelvato-VERSION-win64-user.msi, the same for the
# installing user alone, which needs no administrator. Beside them: SHA256SUMS, the manifests of
# the Windows Package Manager (dist/winget) and of Scoop (dist/scoop), and a bill of materials
# for each package (PACKAGE.spdx.json).
#
#   bash scripts/windows.sh          build and pack (the "windows" preset, in build-windows)
#   bash scripts/windows.sh test     ... then run the Windows tests under Wine
#   bash scripts/windows.sh with-tests   build the tests with it, and pack, but run none (the
#                                    test command runs them itself: ctest --preset windows)
#   bash scripts/windows.sh bench    build and pack with the start-up probes, in
#                                    build-windows-bench (bench/windows-startup.sh)
#
# The first run builds Qt for Windows from Debian's sources into a cache outside the checkout
# (scripts/windows-qt.sh, about a quarter of an hour on 2 cores); later runs reuse it.
#
# The same commit gives the same bytes (scripts/reproducible.sh checks it): every file in the
# packages carries SOURCE_DATE_EPOCH (the last commit's time unless set) as its time, the zip's
# entries are in name order with no extra metadata, and the installer's dates and package code
# come from that time and from the files it holds.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
# The tests are built only to be run.
case ${1:-} in
    "") preset=windows ZELVATO_WINDOWS_TESTS=OFF ;;
    test | with-tests) preset=windows ZELVATO_WINDOWS_TESTS=ON ;;
    bench) preset=windows-bench ZELVATO_WINDOWS_TESTS=OFF ;;
    *) echo "usage: windows.sh [test | with-tests | bench]" >&2; exit 2 ;;
esac
bash scripts/setup.sh windows
ZELVATO_QT_WINDOWS=$(bash scripts/windows-qt.sh | tail -n1)
export ZELVATO_QT_WINDOWS ZELVATO_WINDOWS_TESTS
build=build-$preset
# A build folder made against another Qt for Windows keeps that Qt's paths: it starts afresh.
fresh=()
grep -qs "^CMAKE_TOOLCHAIN_FILE:FILEPATH=$ZELVATO_QT_WINDOWS/" "$build/CMakeCache.txt" ||
    fresh=(--fresh)
cmake --preset "$preset" "${fresh[@]}" >/dev/null && cmake --build --preset "$preset"

cached() { sed -n "s/^$1:[A-Z]*=//p" "$build/CMakeCache.txt"; }
version=$(cached CMAKE_PROJECT_VERSION)
name=$(cached ZELVATO_WINDOWS_PACKAGE)
stage=$build/stage
rm -rf "$stage"
cmake --install "$build" --prefix "$stage/$name" --strip >/dev/null
# The DLLs come with their symbols; a program ships without them.
find "$stage/$name" -iname '*.dll' -exec x86_64-w64-mingw32-strip --strip-unneeded {} +
# No link times, and each file as a signing tool leaves it without its signature: built here or
# elsewhere, signed or not, the same bytes.
find "$stage/$name" \( -iname '*.dll' -o -iname '*.exe' \) -print0 | LC_ALL=C sort -z |
    xargs -0 python3 scripts/pe-finish.py
# Packed three times, signed where a key is given.
bash scripts/windows-pack.sh "$stage/$name" "$build/zelvato.wxs" "$version" \
    "$(cached CMAKE_PROJECT_HOMEPAGE_URL)" dist
# What the Windows package managers read of the packages, and what each holds (its bill of
# materials), from the project's facts and the packages themselves. (Debian's Python, with the
# YAML module apt installs.)
dpkg-query -W -f='${Package} ${Version} ${source:Version}\n' \
    gcc-mingw-w64-x86-64-posix mingw-w64-x86-64-dev >"$build/toolchain.txt"
/usr/bin/python3 scripts/windows-manifests.py write "$build/release.json" dist \
    "${ZELVATO_QT_WINDOWS/-mingw64-/-work-}/src" "$ZELVATO_QT_WINDOWS" "$build/toolchain.txt"

if [ "${1:-}" = test ]; then
    (cd dist && sha256sum --check --quiet SHA256SUMS)
    ctest --preset windows
fi
