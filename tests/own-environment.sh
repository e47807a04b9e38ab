#!/usr/bin/env bash
# Starts one test with an environment of its own, so that nothing in the caller's shell (a theme,
# a locale, a variable that turns an accessibility bridge off, a sanitizer's options) can hide a
# fault or make a test fail. CTest runs every test through it.
#
#   own-environment.sh [NAME=VALUE | --keep=NAME | --from-file=NAME=FILE]... -- PROGRAM [ARGS...]
#
# NAME=VALUE sets a variable; --keep=NAME passes the caller's NAME on, if set (a diagnostic a
# developer asks for); --from-file=NAME=FILE sets NAME to FILE's first line (the display of a
# virtual desktop that a fixture started).
set -euo pipefail
environment=(PATH=/usr/local/bin:/usr/bin:/bin)
while [ $# -gt 0 ]; do
    case $1 in
        --) shift; break ;;
        --keep=*)
            name=${1#--keep=}
            if [ -n "${!name+set}" ]; then
                environment+=("$name=${!name}")
            fi
            ;;
        --from-file=*=*)
            name=${1#--from-file=}
            name=${name%%=*}
            environment+=("$name=$(head -n1 "${1#--from-file=*=}")")
            ;;
        *=*) environment+=("$1") ;;
        *) echo "own-environment.sh: not NAME=VALUE nor --keep=NAME: $1" >&2; exit 2 ;;
    esac
    shift
done
[ $# -gt 0 ] || { echo "own-environment.sh: no program given" >&2; exit 2; }
exec env -i "${environment[@]}" "$@"
