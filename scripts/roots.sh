# shellcheck shell=bash
# Debian roots made with mmdebstrap and entered with chroot: what tools/fresh-machine.sh (a
# fresh machine for each try) and scripts/debian-root.sh (a cached one of another release) share.
# Sourced after lib.sh; root only.

# ready_for_roots SCRIPT RELEASE: the caller runs as root, with mmdebstrap (installed if
# missing); prints this machine's Debian entries as bare one-line entries for RELEASE: the same
# mirror and components, its suites renamed (bookworm-updates becomes trixie-updates).
ready_for_roots() {
    local script=$1 release=$2 entries
    if [ "$(id -u)" -ne 0 ]; then
        echo "$script: run it as root (it makes and enters a Debian root)" >&2
        exit 2
    fi
    command -v mmdebstrap >/dev/null ||
        DEBIAN_FRONTEND=noninteractive logged "$(mktemp)" \
            sh -c 'apt-get update && apt-get install -y --no-install-recommends mmdebstrap' >&2
    entries=$(bash scripts/debian-entries.sh deb bare |
        awk -v release="$release" '{ sub(/^[a-z]+/, release, $3); print }')
    [ -n "$entries" ] || { echo "$script: no Debian package source found" >&2; exit 1; }
    echo "$entries"
}

# write_deb822_sources ROOT: the root's sources.list as deb822 stanzas with Signed-By, as Debian's
# container images and this project's machines have them.
write_deb822_sources() {
    local keyring=/usr/share/keyrings/debian-archive-keyring.gpg
    awk -v keyring="$keyring" '$1 == "deb" { printf "%sTypes: deb\nURIs: %s\nSuites: %s\n" \
        "Components:", (n++ ? "\n" : ""), $2, $3; for (i = 4; i <= NF; i++) printf " %s", $i
        printf "\nSigned-By: %s\n", keyring }' "$1/etc/apt/sources.list" \
        >"$1/etc/apt/sources.list.d/debian.sources"
    rm "$1/etc/apt/sources.list"
}

# The mounts mount_root made, last first when they go.
root_mounts=()

# mount_root ROOT: the kernel's file systems in the root, as a machine has them. The root must be
# a mount point of its own (a bind mount of itself, or an overlay), as a machine's root is: a
# process namespace with its own /proc (the speech suite's Orca) is refused in one that is not.
mount_root() {
    local root=$1 target
    mountpoint -q "$root" || { mount --bind "$root" "$root" && root_mounts+=("$root"); }
    # The root's own mount is private, so that what is mounted in it goes nowhere else: a bind
    # mount of a folder joins its mount's peer group, and where the machine's / is shared (as
    # systemd makes it), every mount made in the root would be made on the machine too, and stay.
    mount --make-private "$root"
    for target in proc sys dev dev/pts; do
        mount --rbind "/$target" "$root/$target"
        mount --make-rslave "$root/$target"
        root_mounts+=("$root/$target")
    done
    mount -t tmpfs tmpfs "$root/dev/shm"
    root_mounts+=("$root/dev/shm")
    cp /etc/resolv.conf "$root/etc/resolv.conf"
}

# unmount_root ROOT: whatever still runs in the root ends, and every mount of mount_root goes.
unmount_root() {
    local root=$1 pid i
    for pid in /proc/[0-9]*; do
        [ "$(readlink "$pid/root" 2>/dev/null)" != "$root" ] || kill -9 "${pid#/proc/}" || true
    done 2>/dev/null
    for ((i = ${#root_mounts[@]} - 1; i >= 0; i--)); do
        umount -l "${root_mounts[i]}" 2>/dev/null || true
    done
    root_mounts=()
}

# A root's own PATH, as a login shell of root there has it.
root_path=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin

# in_root ROOT FOLDER COMMAND [VARIABLE=VALUE...]: COMMAND (a bash command line) in FOLDER of the
# root, as a login shell of root there would run it: nothing of this shell's environment goes in
# (the caller's TMPDIR names a folder the root has not) but CI, the route's ID (its processes
# there are the route's too) and the variables given.
in_root() {
    local root=$1 folder=$2 command=$3
    shift 3
    chroot "$root" /usr/bin/env -i HOME=/root TERM=dumb ${CI:+CI=$CI} \
        ${ZELVATO_ROUTE_ID:+ZELVATO_ROUTE_ID=$ZELVATO_ROUTE_ID} "$@" PATH=$root_path \
        /bin/bash -c "cd '$folder' && $command"
}
