#!/usr/bin/env bash
# Copies the sources as they are in the working tree, what git tracks or would track (no build
# folder, no dist/), into a folder of their own: a clean tree to build from.
#
#   copy-sources.sh DEST [--touch]     (--touch: every file with the time of its copying)
set -euo pipefail
dest=$(realpath -m "$1")
source "$(dirname "$0")/lib.sh"
extract=(-x)
[ "${2:-}" != --touch ] || extract+=(-m)
mkdir -p "$dest"
git ls-files -z --cached --others --exclude-standard |
    tar --null --files-from=- --ignore-failed-read -cf - 2>/dev/null |
    tar "${extract[@]}" -f - -C "$dest"
