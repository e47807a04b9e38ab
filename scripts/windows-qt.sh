#!/usr/bin/env bash
# Builds Qt 6.4.2 for 64-bit Windows (MinGW-w64, shared libraries) from Debian's own qt6-base
# source package, and installs it into a cache folder outside the checkout. Prints the folder on
# its last line. Run again, it reuses the cached build at once.
#
# The build takes about a quarter of an hour on a 2-core machine; it prints its progress as it goes.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD

qt_version=6.4.2
# What the program and its tests use, and nothing more: Core, Gui, Widgets and Test; the windows
# platform plugin and the windowsvista style; PNG, ICO and XPM images (the styles' own pixmaps);
# FreeType and HarfBuzz (Persian shaping, and the glyphs under Wine); accessibility; rich text in
# labels; the message box, the main window with its menu bar and status bar, labels, line edits,
# radio and push buttons. Everything else is off, and the libraries are optimised for size: the
# download is what users wait for, and this window draws little.
# Kept although the program never shows them, because Qt 6.4 needs them to build what it does
# use: the item, list, tree and table views, tabs, spin boxes, combo boxes, text edits and the
# input dialog (the windowsvista style names their classes whatever the features say), and the
# tool bar (Widgets' removed_api.cpp includes its header).
# Without regular expressions, Qt's FreeType font list under Wine keeps the sizes in the names of
# bitmap fonts ("MS Sans Serif 8,10,12"), fonts the program never asks for.
# (tabletevent is off because Debian's source drops the third-party header that Windows tablet
# support includes; dynamicgl must follow opengl; and directwrite3 must follow direct2d, or the
# windows plugin of a shared build refers to a font database that QtGui then does not have.)
qt_options=(
    -DCMAKE_BUILD_TYPE=Release -DFEATURE_optimize_size=ON -DBUILD_SHARED_LIBS=ON
    -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF
    -DFEATURE_system_zlib=OFF -DFEATURE_system_png=OFF -DFEATURE_system_freetype=OFF
    -DFEATURE_system_harfbuzz=OFF -DFEATURE_system_pcre2=OFF
    # Modules.
    -DFEATURE_sql=OFF -DFEATURE_network=OFF -DFEATURE_opengl=OFF -DFEATURE_dynamicgl=OFF
    -DFEATURE_dbus=OFF -DFEATURE_printsupport=OFF -DFEATURE_concurrent=OFF -DFEATURE_xml=OFF
    -DFEATURE_icu=OFF -DFEATURE_vulkan=OFF -DFEATURE_direct2d=OFF -DFEATURE_directwrite3=OFF
    -DFEATURE_tabletevent=OFF
    # Core.
    -DFEATURE_mimetype=OFF -DFEATURE_mimetype_database=OFF -DFEATURE_xmlstream=OFF
    -DFEATURE_sharedmemory=OFF -DFEATURE_systemsemaphore=OFF -DFEATURE_commandlineparser=OFF
    -DFEATURE_filesystemwatcher=OFF -DFEATURE_gestures=OFF -DFEATURE_datetimeparser=OFF
    -DFEATURE_jalalicalendar=OFF -DFEATURE_hijricalendar=OFF -DFEATURE_islamiccivilcalendar=OFF
    -DFEATURE_timezone=OFF -DFEATURE_process=OFF -DFEATURE_proxymodel=OFF
    -DFEATURE_regularexpression=OFF
    # Gui.
    -DFEATURE_jpeg=OFF -DFEATURE_gif=OFF -DFEATURE_imageformat_ppm=OFF -DFEATURE_imageformat_xbm=OFF
    -DFEATURE_textodfwriter=OFF -DFEATURE_textmarkdownreader=OFF -DFEATURE_textmarkdownwriter=OFF
    -DFEATURE_movie=OFF -DFEATURE_pdf=OFF -DFEATURE_picture=OFF -DFEATURE_systemtrayicon=OFF
    -DFEATURE_whatsthis=OFF -DFEATURE_undocommand=OFF -DFEATURE_filesystemmodel=OFF
    -DFEATURE_tuiotouch=OFF -DFEATURE_raster_64bit=OFF -DFEATURE_raster_fp=OFF
    # Widgets.
    -DFEATURE_style_fusion=OFF -DFEATURE_style_stylesheet=OFF -DFEATURE_effects=OFF
    -DFEATURE_commandlinkbutton=OFF -DFEATURE_datetimeedit=OFF -DFEATURE_calendarwidget=OFF
    -DFEATURE_textbrowser=OFF -DFEATURE_splashscreen=OFF -DFEATURE_splitter=OFF
    -DFEATURE_lcdnumber=OFF -DFEATURE_toolbox=OFF -DFEATURE_dockwidget=OFF -DFEATURE_mdiarea=OFF
    -DFEATURE_progressbar=OFF -DFEATURE_dial=OFF -DFEATURE_scroller=OFF -DFEATURE_graphicsview=OFF
    -DFEATURE_graphicseffect=OFF -DFEATURE_rubberband=OFF -DFEATURE_keysequenceedit=OFF
    -DFEATURE_columnview=OFF -DFEATURE_listwidget=OFF -DFEATURE_tablewidget=OFF
    -DFEATURE_treewidget=OFF -DFEATURE_datawidgetmapper=OFF -DFEATURE_completer=OFF
    -DFEATURE_fontcombobox=OFF -DFEATURE_colordialog=OFF -DFEATURE_filedialog=OFF
    -DFEATURE_fontdialog=OFF -DFEATURE_progressdialog=OFF -DFEATURE_errormessage=OFF
    -DFEATURE_wizard=OFF
)
# The same bytes from any machine: what a build records of where, when and by whom it ran is
# taken out. Paths in the objects (__FILE__) are written relative to the cache, time stamps come
# from the source package's changelog, and the libraries carry no link time. The two builds that
# scripts/reproducible.sh compares differ in folder, user, umask, time zone, locale and time.
reproducible=(no-insert-timestamp file-prefix-map changelog-time umask-022 C.UTF-8 UTC)
patches=(qcommonstyle-qhash pcre2-when-regularexpression)
key=$(printf '%s\n' "$qt_version" "${qt_options[@]}" "${reproducible[@]}" "${patches[@]}" \
          "$(cat cmake/mingw-w64-x86_64.cmake)" | sha256sum | cut -c1-12)
cache=${XDG_CACHE_HOME:-$HOME/.cache}/zelvato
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
    local lib file
    for lib in blake2 double-conversion easing freetype harfbuzz-ng icc libpng md4 md5 \
               rfc6234 sha1 sha3 tinycbor zlib; do
        mkdir -p "$licences/3rdparty/$lib"
        cp "$work/src/src/3rdparty/$lib/qt_attribution.json" "$licences/3rdparty/$lib/"
        for file in $(grep -ho '"LicenseFile": *"[^"]*"' \
                          "$work/src/src/3rdparty/$lib/qt_attribution.json" | cut -d'"' -f4); do
            cp "$work/src/src/3rdparty/$lib/$file" "$licences/3rdparty/$lib/"
        done
    done
}

if [ -f "$prefix/.complete" ]; then
    [ -d "$prefix/licenses" ] || install_licences
    echo "Qt $qt_version for Windows: cached in $prefix" >&2
    echo "$prefix"
    exit 0
fi

# The source comes from Debian's archive, through a deb-src entry that mirrors the machine's own
# deb entries (so no host name is written here).
if ! apt-get indextargets --format '$(CREATED_BY)' 2>/dev/null | grep -q '^Sources$'; then
    sudo=()
    [ "$(id -u)" -ne 0 ] && sudo=(sudo)
    src_list=/etc/apt/sources.list.d/zelvato-deb-src.sources
    tmp=$(mktemp)
    for f in /etc/apt/sources.list.d/*.sources; do
        [ -f "$f" ] && [ "$f" != "$src_list" ] || continue
        grep -q '^URIs:.*debian' "$f" || continue
        sed 's/^Types: deb$/Types: deb-src/' "$f" >>"$tmp"
        echo >>"$tmp"
    done
    if [ -f /etc/apt/sources.list ]; then
        grep -E '^deb [^[:space:]]*[[:space:]]*http' /etc/apt/sources.list | grep debian |
            sed 's/^deb /deb-src /' >"$tmp.list" || true
        [ -s "$tmp.list" ] && "${sudo[@]}" cp "$tmp.list" /etc/apt/sources.list.d/zelvato-deb-src.list
    fi
    [ -s "$tmp" ] && "${sudo[@]}" cp "$tmp" "$src_list"
    rm -f "$tmp" "$tmp.list"
    "${sudo[@]}" apt-get update -qq
fi

mkdir -p "$work"
if [ ! -d "$work/src" ]; then
    echo "Fetching Debian's qt6-base source ..." >&2
    rm -rf "$work/fetch"
    mkdir -p "$work/fetch"
    (cd "$work/fetch" && apt-get source -qq qt6-base >/dev/null)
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
SOURCE_DATE_EPOCH=$(dpkg-parsechangelog -l "$work/src/debian/changelog" -STimestamp)
export SOURCE_DATE_EPOCH
map="-ffile-prefix-map=$work/src=/qt-src -ffile-prefix-map=$work/build=/qt-build"
map+=" -ffile-prefix-map=$prefix=/qt"
stamp=-Wl,--no-insert-timestamp

echo "Configuring Qt $qt_version for Windows (about 2 minutes) ..." >&2
cmake -S "$work/src" -B "$work/build" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" \
    -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
    -DCMAKE_C_FLAGS="$map" -DCMAKE_CXX_FLAGS="$map" -DCMAKE_SHARED_LINKER_FLAGS="$stamp" \
    -DCMAKE_MODULE_LINKER_FLAGS="$stamp" -DCMAKE_EXE_LINKER_FLAGS="$stamp" \
    -DCMAKE_INSTALL_PREFIX="$prefix" "${qt_options[@]}" >"$work/configure.log" 2>&1 || {
    tail -n 40 "$work/configure.log" >&2
    echo "Qt's configuration failed ($work/configure.log)" >&2
    exit 1
}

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

cmake --install "$work/build" >"$work/install.log" 2>&1
install_licences
touch "$prefix/.complete"
echo "Qt $qt_version for Windows installed in $prefix" >&2
echo "$prefix"
