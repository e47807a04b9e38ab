#!/usr/bin/env bash
# Builds Qt 6.4.2 for 64-bit Windows (MinGW-w64, shared libraries) from Debian's own qt6-base
# source package, and installs it into a cache folder outside the checkout. Prints the folder on
# its last line. Run again, it reuses the cached build at once.
#
# The build takes about a quarter of an hour on a 2-core machine; it prints its progress as it goes.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
root=$PWD
qt_version=6.4.2
# What is built, and how: cmake/qt-windows.cmake.
# The same bytes from any machine: what a build records of where, when and by whom it ran is
# taken out. Paths in the objects (__FILE__) are written relative to the cache, time stamps come
# from the source package's changelog, and the libraries carry no link time. The two builds that
# scripts/reproducible.sh compares differ in folder, user, umask, time zone, locale and time.
reproducible=(no-insert-timestamp file-prefix-map changelog-time umask-022 C.UTF-8 UTC)
patches=(qcommonstyle-qhash pcre2-when-regularexpression)
# The cache's key: everything the build is made from. The source is the qt6-base that the host's
# own tools (moc, uic, rcc: qt6-base-dev-tools) were built from, so the two always agree; then
# the cross compiler and the build tools, this script and what it configures with.
source_version=$(dpkg-query -W -f='${source:Version}' qt6-base-dev-tools)
case $source_version in
    "$qt_version"*) ;;
    *) echo "windows-qt.sh: the host's Qt tools are $source_version, not Qt $qt_version" >&2; exit 1 ;;
esac
key=$( {
    printf '%s\n' "$qt_version" "$source_version" "${reproducible[@]}" "${patches[@]}"
    dpkg-query -W -f='${Package} ${Version}\n' g++-mingw-w64-x86-64-posix \
        gcc-mingw-w64-x86-64-posix mingw-w64-x86-64-dev binutils-mingw-w64-x86-64 cmake ninja-build
    cat scripts/windows-qt.sh cmake/qt-windows.cmake cmake/mingw-w64-x86_64.cmake
} | sha256sum | cut -c1-12)
cache=$zelvato_cache
prefix=$cache/qt-$qt_version-mingw64-$key

work=$cache/qt-$qt_version-work-$key

# The notices that Qt's licence and those of the libraries built into it ask to ship with the
# DLLs: Qt's own licence texts, and each bundled library's (named in its qt_attribution.json).
install_licences() {
    local licences=$prefix/licenses
    rm -rf "$licences"
    mkdir -p "$licences/qt" "$licences/3rdparty"
    cp "$work/src/LICENSES/LGPL-3.0-only.txt" "$work/src/LICENSES/GPL-3.0-only.txt" \
        "$work/src/LICENSES/GPL-2.0-only.txt" "$licences/qt/"
    local lib file files
    for lib in blake2 double-conversion easing freetype harfbuzz-ng icc libpng md4 md5 \
               rfc6234 sha1 sha3 tinycbor zlib; do
        mkdir -p "$licences/3rdparty/$lib"
        cp "$work/src/src/3rdparty/$lib/qt_attribution.json" "$licences/3rdparty/$lib/"
        # Some name none (md4, md5 and sha1 are in the public domain).
        mapfile -t files < <(grep -ho '"LicenseFile": *"[^"]*"' \
                                 "$work/src/src/3rdparty/$lib/qt_attribution.json" | cut -d'"' -f4)
        for file in "${files[@]}"; do
            cp "$work/src/src/3rdparty/$lib/$file" "$licences/3rdparty/$lib/"
        done
    done
}

if [ -f "$prefix/.complete" ]; then
    [ -d "$prefix/licenses" ] || install_licences
    echo "Qt $qt_version for Windows: cached in $prefix" >&2
    cache_note "Qt for Windows: found ($key)"
    echo "$prefix"
    exit 0
fi

# The source comes from Debian's archive through an apt configuration of the build's own: the
# machine's Debian entries as deb-src entries, each with its own options (Signed-By ...), read
# with a lists folder and cache of their own. Nothing of the machine's apt is changed, so nothing
# here can leave apt unable to run, whatever form its sources take.
fetch_source() {
    local apt=$work/apt
    rm -rf "$apt" "$work/fetch"
    mkdir -p "$apt/sources.list.d" "$apt/lists/partial" "$apt/cache/archives/partial" "$work/fetch"
    bash scripts/debian-entries.sh deb-src stanzas >"$apt/sources.list.d/debian.sources"
    bash scripts/debian-entries.sh deb-src lines >"$apt/sources.list.d/debian.list"
    local options=(-o "Dir::Etc::SourceList=/dev/null" -o "Dir::Etc::SourceParts=$apt/sources.list.d"
                   -o "Dir::State::Lists=$apt/lists" -o "Dir::Cache=$apt/cache" -qq)
    logged "$work/fetch.log" apt-get "${options[@]}" update
    (cd "$work/fetch" &&
        logged "$work/fetch.log" apt-get "${options[@]}" source "qt6-base=$source_version")
}

mkdir -p "$work"
if [ ! -d "$work/src" ]; then
    echo "Fetching Debian's qt6-base source ..." >&2
    fetch_source
    src=$(find "$work/fetch" -mindepth 1 -maxdepth 1 -type d -name 'qt6-base-*' | head -n1)
    mv "$src" "$work/src"
fi

# Qt 6.4's common style reaches QHash only through the item views' headers when those are
# built; say it outright, so the style builds whatever the features.
style_header=$work/src/src/widgets/styles/qcommonstyle_p.h
grep -q '^#include <QtCore/qhash.h>' "$style_header" ||
    sed -i 's|^#include "qstyleoption.h"$|&\n#include <QtCore/qhash.h>|' "$style_header"

# And its configuration asks for PCRE2 even where regular expressions are off; Core links it
# only when they are on.
sed -i 's/^\(set_package_properties(WrapPCRE2 PROPERTIES TYPE\) REQUIRED)$/\1 OPTIONAL)/' \
    "$work/src/src/corelib/configure.cmake"

umask 022
export LC_ALL=C.UTF-8 TZ=UTC
# The whole build is cached under its key: its objects would only crowd the compiler cache.
unset CMAKE_C_COMPILER_LAUNCHER CMAKE_CXX_COMPILER_LAUNCHER
SOURCE_DATE_EPOCH=$(dpkg-parsechangelog -l "$work/src/debian/changelog" -STimestamp)
export SOURCE_DATE_EPOCH
map="-ffile-prefix-map=$work/src=/qt-src -ffile-prefix-map=$work/build=/qt-build"
map+=" -ffile-prefix-map=$prefix=/qt"
stamp=-Wl,--no-insert-timestamp

echo "Configuring Qt $qt_version for Windows (about 2 minutes) ..." >&2
logged "$work/configure.log" cmake -C "$root/cmake/qt-windows.cmake" -S "$work/src" \
    -B "$work/build" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" \
    -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
    -DCMAKE_C_FLAGS="$map" -DCMAKE_CXX_FLAGS="$map" -DCMAKE_SHARED_LINKER_FLAGS="$stamp" \
    -DCMAKE_MODULE_LINKER_FLAGS="$stamp" -DCMAKE_EXE_LINKER_FLAGS="$stamp" \
    -DCMAKE_INSTALL_PREFIX="$prefix"

echo "Building Qt $qt_version for Windows (about a quarter of an hour on 2 cores) ..." >&2
# Ninja's own status line, thinned out to one line per 2% so a log stays readable.
set +e
NINJA_STATUS='[%f/%t] ' cmake --build "$work/build" -j "$(nproc)" 2>&1 |
    tee "$work/build.log" |
    awk -F'[][/]' '/^\[[0-9]+\/[0-9]+\]/ { p = int($2 * 50 / $3); if (p > last) { last = p;
        printf "  Qt for Windows: %d%% (%d of %d steps)\n", p * 2, $2, $3 > "/dev/stderr"; fflush() } }'
status=${PIPESTATUS[0]}
set -e
if [ "$status" -ne 0 ]; then
    grep -E -A 15 '^FAILED' "$work/build.log" | head -n 60 >&2
    echo "Qt's build failed ($work/build.log)" >&2
    exit 1
fi

logged "$work/install.log" cmake --install "$work/build"
install_licences
touch "$prefix/.complete"
# The build tree (some gigabytes) is of no further use: a change of any input is a new key.
rm -rf "$work/build"
echo "Qt $qt_version for Windows installed in $prefix" >&2
cache_note "Qt for Windows: made ($key)"
echo "$prefix"
