#!/usr/bin/env bash
# Runs a command in a Debian root of another release (Debian 13 beside this Debian 12), in a copy
# of this checkout as its working tree has it, with everything the test command's Linux steps
# need installed there (scripts/setup.sh, run in the root). Root only.
#
#   debian-root.sh RELEASE COMMAND        (COMMAND: a bash command line, run in the copy)
#   debian-root.sh --here RELEASE COMMAND
#       in this checkout itself, bound into the root at its own path, with the cache folder's Qt
#       for Windows beside it at its own: for what was built here and runs there (the Windows
#       build's tests under the root's Wine)
#
# The root is made once (mmdebstrap, from this machine's mirror; deb822 sources with Signed-By)
# and kept in the cache folder under a key of what it is made from: the release, the archive's
# state (each suite's InRelease date, so a point release or a security update makes a new one),
# this script and what it runs (roots.sh, setup.sh, debian/control). Each run works on an overlay
# of it, which goes afterwards: the cached root stays as it was made. The root's builds compile
# through a compiler cache of its own (another compiler, another ccache).
set -euo pipefail
source "$(dirname "$0")/lib.sh"
source scripts/roots.sh
here=
[ "${1:-}" != --here ] || { here=$PWD; shift; }
usage="usage: debian-root.sh [--here] RELEASE COMMAND"
release=${1:?$usage} command=${2:?$usage}
mapfile -t sources < <(ready_for_roots debian-root.sh "$release")
((${#sources[@]})) || exit 1

# The archive's state: the Date of each suite's InRelease, fetched with apt's own helper.
archive_state() {
    local entry uri suite file
    file=$(mktemp)
    for entry in "${sources[@]}"; do
        read -r _ uri suite _ <<<"$entry"
        # As root, into a file of the route's own temporary folder, which apt's own user (_apt)
        # cannot enter: a public file, read for its date alone.
        /usr/lib/apt/apt-helper -o APT::Sandbox::User=root -qq download-file \
            "$uri/dists/$suite/InRelease" "$file" >/dev/null
        echo "$uri $suite $(grep -m1 '^Date:' "$file")"
    done
    rm -f "$file"
}
key=$({ echo "$release"; printf '%s\n' "${sources[@]}"; archive_state
        cat scripts/debian-root.sh scripts/roots.sh scripts/setup.sh debian/control; } |
      sha256sum | cut -c1-12)
cached=$zelvato_cache/debian-$release-$key

if [ -f "$cached/.complete" ]; then
    cache_note "Debian $release root: found ($key)"
else
    echo "Making a Debian $release root with the test command's packages (a few minutes) ..." >&2
    rm -rf --one-file-system "$zelvato_cache/debian-$release-"*
    mkdir -p "$cached"
    setup=$(mktemp -d)
    mkdir -p "$setup/scripts"
    cp scripts/setup.sh scripts/lib.sh "$setup/scripts/" && cp -r debian "$setup/"
    # Its own package manager installs what setup.sh asks for, as on a machine of that release.
    logged "$zelvato_cache/debian-$release-$key.log" mmdebstrap --variant=minbase \
        --include=git,ca-certificates --customize-hook="copy-in '$setup' /tmp" \
        --customize-hook="chroot \"\$1\" /usr/bin/env -i HOME=/root PATH=$root_path \
            sh -c 'cd /tmp/${setup##*/} && bash scripts/setup.sh wine'" \
        --customize-hook="chroot \"\$1\" rm -rf /tmp/${setup##*/}" \
        "$release" "$cached" "${sources[@]}"
    rm -rf "$setup"
    write_deb822_sources "$cached"
    touch "$cached/.complete"
    cache_note "Debian $release root: made ($key)"
fi

# This run's overlay of it, and the copy of the checkout in it.
# (Its folder carries the route's ID, which tells the route's check of the machine that a root of
# another route running beside is not this one's: scripts/leftovers.py.)
work=$(mktemp -d "/var/tmp/zelvato-root.${ZELVATO_ROUTE_ID:-by-hand}.XXXXXX")
root=$work/root
# shellcheck disable=SC2317 # the EXIT trap runs it
cleanup() {
    local status=$?
    unmount_root "$root"
    umount -l "$root" 2>/dev/null || true
    # Never removed while anything is still mounted in it: a checkout bound in is no copy.
    if grep -q " $work/" /proc/self/mounts; then
        echo "debian-root.sh: $work is still in use; left as it is" >&2
    else
        rm -rf --one-file-system "$work"
    fi
    exit "$status"
}
trap cleanup EXIT
mkdir -p "$work/upper" "$work/work" "$root"
mount -t overlay overlay -o "lowerdir=$cached,upperdir=$work/upper,workdir=$work/work" "$root"
mount_root "$root"
mkdir -p "$zelvato_cache/ccache-$release" "$root/root/.cache/zelvato/ccache"
mount --bind "$zelvato_cache/ccache-$release" "$root/root/.cache/zelvato/ccache"
root_mounts+=("$root/root/.cache/zelvato/ccache")
folder=/root/zelvato
if [ -n "$here" ]; then
    folder=$here
    for place in "$here" "$zelvato_cache"/qt-*-mingw64-*; do
        [ -d "$place" ] || continue
        mkdir -p "$root$place" && mount --bind "$place" "$root$place"
        root_mounts+=("$root$place")
    done
else
    git clone --quiet --no-local "$PWD" "$root$folder"
    bash scripts/copy-sources.sh "$root$folder"
fi

# The command runs with what the scripts share (scripts/lib.sh): the root's builds then compile
# through its compiler cache, as the builds here do through this machine's, and log each
# compile's outcome in the root's own /tmp, for the route's table.
status=0
in_root "$root" "$folder" "source scripts/lib.sh && $command" \
    CCACHE_STATSLOG=/tmp/zelvato-compiles.log || status=$?
if [ -f "$root/tmp/zelvato-compiles.log" ]; then
    ccache_hits <"$root/tmp/zelvato-compiles.log" | sed "s/^/Debian $release: /" |
        while read -r note; do cache_note "$note"; done
fi
exit "$status"
