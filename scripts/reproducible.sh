#!/usr/bin/env bash
# Builds the packages twice and checks that the two builds agree byte for byte:
#   - the .deb with Debian's reprotest (its default variations: build path, time, time zone,
#     locale, umask, environment, file order, CPU count, kernel, ASLR, home, host name);
#   - zelvato.exe, the zip and the .msi from two copies of the sources in folders of different
#     depth, built minutes apart, with umask 022, UTC and C.UTF-8 for one and umask 002,
#     Asia/Tehran and fa_IR.UTF-8 for the other (Qt for Windows from the cache);
#   - with "windows-again", as the test command asks right after scripts/windows.sh has built
#     them in the checkout: only the second of those two builds, compared with the checkout's
#     own (what windows.sh left in build-windows/stage and dist/);
#   - with "qt", asked for by hand as it takes about half an hour more: Qt for Windows itself,
#     built a second time from nothing, in a scratch cache of another folder, by another user
#     (a throwaway account), with umask 002, Asia/Tehran and fa_IR.UTF-8; the program staged and
#     packed with it must match, every DLL, the zip and the .msi, what the usual cache gives.
# All take SOURCE_DATE_EPOCH from the last commit. A difference is shown with diffoscope and
# fails.
#
#   reproducible.sh [deb | deb-again] [windows | windows-again] [qt]   (deb and windows unless told)
#
# "deb-again", as the test command asks once scripts/deb.sh has built the .deb in dist/deb/ from
# this commit (uncached, as here): reprotest builds the varied package once and compares it with
# that one.
#
# These builds prove something only if each compiles everything itself: the compiler cache
# steps aside (with CCACHE_DISABLE, ccache runs the compiler and keeps nothing).
set -euo pipefail
source "$(dirname "$0")/lib.sh"
export CCACHE_DISABLE=1
parts=("$@")
[ ${#parts[@]} -gt 0 ] || parts=(deb windows)

bash scripts/setup.sh windows
work=$(mktemp -d /tmp/zelvato-reproducible.XXXXXX)
trap 'rm -rf "$work"' EXIT
epoch=$SOURCE_DATE_EPOCH

# The sources copied afresh into FOLDER, every file with the time of its copying.
copy_sources() { bash scripts/copy-sources.sh "$1" --touch; }

# build_windows FOLDER UMASK TZ LOCALE: a copy of the sources built for Windows there.
build_windows() {
    copy_sources "$1"
    echo "Building for Windows in $1 (umask $2, $3, $4) ..."
    (cd "$1" && umask "$2" && TZ=$3 LANG=$4 LC_ALL=$4 logged "$1.log" bash scripts/windows.sh)
}

# The files compared: the program as staged, the zip and the installers.
packed() { (cd "$1" && ls build-windows/stage/*/zelvato.exe dist/*.zip dist/*.msi); }

# same FIRST SECOND FILE...: each file the same in both trees, or how the two differ, as far as
# diffoscope can tell, and failure.
same() {
    local first=$1 second=$2 file
    shift 2
    for file; do
        [ -f "$first/$file" ] || { echo "reproducible: no $file" >&2; exit 1; }
        if ! cmp -s "$first/$file" "$second/$file"; then
            echo "reproducible: $file differs between the two builds" >&2
            diffoscope --text - --max-text-report-size 20000 "$first/$file" "$second/$file" >&2 ||
                true
            exit 1
        fi
        echo "$(sha256sum "$first/$file" | cut -d' ' -f1)  $file (the same twice)"
    done
}

for part in "${parts[@]}"; do
    case $part in
    deb | deb-again)
        version=$(dpkg-parsechangelog -S Version)
        copy_sources "$work/deb/zelvato-$version"
        echo "Building the Debian package with reprotest ($part) ..."
        # Varying the user needs a second account and sudo: reprotest leaves that one out here.
        # File order (disorderfs) needs FUSE, and the host name a namespace of its own; a
        # machine without them builds without those two, and says so.
        vary=(--vary=-user_group)
        if [ ! -c /dev/fuse ]; then
            echo "No /dev/fuse here: the file order is not varied"
            vary+=(--vary=-fileordering)
        fi
        # (reprotest enters them as a user namespace, which a chroot may not make.)
        if ! unshare -r --uts true 2>/dev/null; then
            echo "No namespaces here: the host and domain names are not varied"
            vary+=(--vary=-domain_host)
        fi
        build="SOURCE_DATE_EPOCH=$epoch DEB_BUILD_OPTIONS=nocheck dpkg-buildpackage -us -uc -b"
        if [ "$part" = deb-again ]; then
            # The checkout's own packages stand for reprotest's first build, laid out as reprotest
            # keeps a build: the packages beside the (empty) source-root folder they were made in,
            # all dated 0.
            mkdir -p "$work/deb-control/source-root"
            cp dist/deb/*.deb "$work/deb-control/"
            touch -d @0 "$work/deb-control" "$work/deb-control/source-root" "$work"/deb-control/*.deb
            vary+=(--control-build "$work/deb-control")
        fi
        if ! reprotest "${vary[@]}" --store-dir="$work/deb-results" -c "$build" \
                "$work/deb/zelvato-$version" '../*.deb' >"$work/reprotest.log" 2>&1; then
            # Without the build script that reprotest prints indented.
            grep -v '^ ' "$work/reprotest.log" | tail -n 80 >&2
            echo "reproducible: the Debian packages differ or did not build" >&2
            exit 1
        fi
        sed -n '/^Reproduction successful/,$p' "$work/reprotest.log" | grep -v '^=*$'
        ;;
    windows)
        first=$work/windows/a/zelvato
        second=$work/windows/b/a/folder/further/down/zelvato
        build_windows "$first" 022 UTC C.UTF-8
        build_windows "$second" 002 Asia/Tehran fa_IR.UTF-8
        mapfile -t files < <(packed "$first")
        same "$first" "$second" "${files[@]}"
        ;;
    windows-again)
        second=$work/windows/b/a/folder/further/down/zelvato
        build_windows "$second" 002 Asia/Tehran fa_IR.UTF-8
        mapfile -t files < <(packed "$PWD")
        same "$PWD" "$second" "${files[@]}"
        ;;
    qt)
        first=$work/qt/a/zelvato
        second=$work/qt/b/another/folder/zelvato
        build_windows "$first" 022 UTC C.UTF-8
        copy_sources "$second"
        user=zelvato-repro$$
        useradd --create-home --home-dir "$work/qt/home-$user" "$user"
        trap 'userdel --remove "$user" 2>/dev/null; rm -rf "$work"' EXIT
        chown -R "$user:" "$work/qt/b"
        chmod 0755 "$work" "$work/qt"
        echo "Building Qt for Windows from nothing, and the program with it, as $user in" \
             "$second (umask 002, Asia/Tehran, fa_IR.UTF-8; about half an hour) ..."
        logged "$second.log" runuser -u "$user" -- env -i HOME="$work/qt/home-$user" \
            PATH="$PATH" XDG_CACHE_HOME="$work/qt/b/cache" TZ=Asia/Tehran LANG=fa_IR.UTF-8 \
            LC_ALL=fa_IR.UTF-8 SOURCE_DATE_EPOCH="$epoch" CCACHE_DISABLE=1 \
            bash -c "umask 002 && cd '$second' && bash scripts/windows.sh"
        grep -E '^  Qt for Windows: (50|100)%' "$second.log" || true
        # Every staged file, the DLLs of both Qt builds among them, and the packages.
        mapfile -t files < <(cd "$first" && find build-windows/stage -type f | LC_ALL=C sort &&
                             ls dist/*.zip dist/*.msi)
        same "$first" "$second" "${files[@]}"
        ;;
    *)
        echo "usage: reproducible.sh [deb | deb-again] [windows | windows-again] [qt]" >&2
        exit 2
        ;;
    esac
done
