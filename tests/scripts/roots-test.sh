#!/usr/bin/env bash
# A Debian root's mounts never reach the machine (scripts/roots.sh). On a machine whose mounts
# are shared (systemd makes / shared), a mount copied into the root that stays in the machine's
# peer group carries an unmount made in the root back to the machine: the root's /dev/pts going
# would take the machine's with it. So, in a mount namespace of the test's own whose mounts are
# made shared as such a machine's are (nothing of it reaches this machine's), a scratch root is
# mounted as the scripts mount one:
#   - none of its mounts is a peer of a mount outside it;
#   - each of its kernel file systems unmounted in the root leaves the namespace's own in place;
#   - unmount_root leaves nothing mounted in the root.
# As root only (it mounts); otherwise it is skipped.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
[ "$(id -u)" -eq 0 ] || { echo "skipped: it mounts, as root only"; exit 77; }
scratch=$(mktemp -d)
trap 'rm -rf --one-file-system "$scratch"' EXIT
mkdir -p "$scratch/root"/{proc,sys,dev,etc}

# shellcheck disable=SC2016 # expanded in the namespace's shell
unshare --mount --propagation private bash -c '
    set -euo pipefail
    cd "$1"
    source scripts/roots.sh
    mount --make-rshared /
    scratch=$2 failures=0
    fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
    # The mount points outside the root, and the peer groups (shared:N) of the ones inside.
    outside() { awk -v root="$scratch/root" "index(\$5, root) != 1 { print \$5 }" \
                    /proc/self/mountinfo | sort; }
    groups_of() { awk -v root="$scratch/root" -v inside="$1" \
        "(index(\$5, root) == 1) == inside { for (i = 7; \$i != \"-\"; i++)
             if (\$i ~ /^shared:/) print \$i }" /proc/self/mountinfo | sort -u; }
    before=$(outside)
    mount_root "$scratch/root"
    shared=$(comm -12 <(groups_of 1) <(groups_of 0))
    [ -z "$shared" ] || fail "the root shares peer groups with the machine: $shared"
    for target in dev/shm dev/pts dev sys proc; do
        umount -l "$scratch/root/$target"
        [ "$(outside)" = "$before" ] ||
            fail "unmounting the root'"'"'s /$target changed the machine'"'"'s mounts:
$(diff <(echo "$before") <(outside) || true)"
    done
    unmount_root "$scratch/root"
    left=$(awk -v root="$scratch/root" "index(\$5, root \"/\") == 1 { print \$5 }" \
               /proc/self/mountinfo)
    [ -z "$left" ] || fail "unmount_root left mounted: $left"
    echo "$failures failed"
    [ "$failures" = 0 ]
' roots-test "$root" "$scratch"
