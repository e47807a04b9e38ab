#!/usr/bin/env bash
# Tries the README's two commands as a new user would, on a fresh Debian 12 or 13: makes a Debian
# root with mmdebstrap from the package mirror this machine uses, clones the committed tree into
# it, and runs there
#   1. the test command (bash scripts/test.sh), whole;
#   2. the run command (bash scripts/run.sh) on a virtual display, until the window appears.
# Prints how long each step took, and leaves nothing behind. Run as root.
#
#   tools/fresh-machine.sh [--release bookworm|trixie] [--sources deb822|one-line] [--run-only]
#                          [COMMIT]              (bookworm, Debian 12, and HEAD unless told)
#
# --run-only: the run command alone, first, as a newcomer's first run is: the root then has only
# the harness's own display tools (Xvfb, openbox, xdotool) besides a minimal Debian and git.
#
# --sources: the form of the root's apt sources. deb822 (the default) writes them as Debian's
# container images and this project's machines have them, stanzas with Signed-By in
# /etc/apt/sources.list.d/debian.sources; one-line leaves mmdebstrap's /etc/apt/sources.list.
#
# CI=true in the caller's environment runs the test command as CI does (the package check and the
# Windows build under Wine included, Qt for Windows built cold); nothing else of the caller's
# environment goes in.
set -euo pipefail
source "$(dirname "$0")/../scripts/lib.sh"
source scripts/roots.sh
sources_form=deb822 run_only='' release=bookworm
while [ $# -gt 0 ]; do
    case $1 in
        --release) release=$2; shift 2 ;;
        --sources) sources_form=$2; shift 2 ;;
        --run-only) run_only=1; shift ;;
        *) break ;;
    esac
done
usage="usage: fresh-machine.sh [--release bookworm|trixie] [--sources deb822|one-line] [--run-only] [COMMIT]"
case $sources_form in
    deb822 | one-line) ;;
    *) echo "$usage" >&2; exit 2 ;;
esac
case $release in
    bookworm | trixie) ;;
    *) echo "$usage" >&2; exit 2 ;;
esac
commit=$(git rev-parse "${1:-HEAD}")
mapfile -t sources < <(ready_for_roots fresh-machine.sh "$release")
((${#sources[@]})) || exit 1

root=$(mktemp -d "/var/tmp/zelvato-fresh.${ZELVATO_ROUTE_ID:-by-hand}.XXXXXX")
cleanup() {
    local status=$?
    unmount_root "$root"
    rm -rf --one-file-system "$root"
    exit "$status"
}
trap cleanup EXIT

# step NAME COMMAND...: the command, and how it went and how long it took.
step() {
    local name=$1 start=$SECONDS status=0
    shift
    echo "== $name ..."
    "$@" || status=$?
    printf '== %s: %s in %d min %02d s\n' "$name" "$([ "$status" -eq 0 ] && echo passed ||
        echo "FAILED ($status)")" $(((SECONDS - start) / 60)) $(((SECONDS - start) % 60))
    return "$status"
}

make_root() {
    # A minimal Debian 12 with git, as a new user's machine has to clone with.
    local include=git,ca-certificates
    # The run command's window is watched for with the harness's own display tools.
    [ -z "$run_only" ] || include+=,xvfb,xauth,openbox,xdotool,x11-utils
    mmdebstrap --quiet --variant=minbase --include="$include" "$release" "$root" "${sources[@]}"
    [ "$sources_form" != deb822 ] || write_deb822_sources "$root"
    mount_root "$root"
    git clone --quiet --no-local "$PWD" "$root/root/zelvato"
    git -C "$root/root/zelvato" checkout --quiet "$commit"
}

# A new user's shell: a login shell of root in the clone, with nothing from this one but CI.
in_clone() { in_root "$root" /root/zelvato "$1"; }

run_command_shows_the_window() {
    # shellcheck disable=SC2016 # the inner shell expands it
    in_clone '
        source harness/desktop.sh
        start_desktop openbox
        bash scripts/run.sh >/tmp/run.log 2>&1 &
        run=$!
        # The window, once the build is done and the program has mapped it.
        if ! timeout 900 xdotool search --sync --onlyvisible --classname zelvato >/dev/null; then
            tail -n 30 /tmp/run.log
            echo "the run command showed no window" >&2
            exit 1
        fi
        echo "the run command opened the window: $(xdotool search --onlyvisible \
            --classname zelvato getwindowname | head -n1)"
        kill "$run"
        wait "$run" 2>/dev/null || true'
}

echo "A fresh Debian $release root for $(git log -1 --format='%h %s' "$commit") in $root" \
     "(apt sources: $sources_form)"
all() {
    local status=0
    step "making the root (mmdebstrap)" make_root || return 1
    if [ -z "$run_only" ]; then
        step "the test command (bash scripts/test.sh${CI:+, CI=$CI})" \
            in_clone 'bash scripts/test.sh' || status=1
    fi
    step "the run command (bash scripts/run.sh) on a virtual display" \
        run_command_shows_the_window || status=1
    # Whatever the commands did, the root's package manager still reads its sources.
    step "apt afterwards (apt-get update)" in_clone 'apt-get -qq update' || status=1
    return "$status"
}
step all all
