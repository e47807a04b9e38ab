#!/usr/bin/env bash
# The Debian archive entries the Windows build fetches Qt's source through
# (scripts/debian-entries.sh), made from apt configurations in each form a Debian 12 machine may
# have: deb822 stanzas with Signed-By (as Debian's container images ship them), one-line entries with and
# without options, and both at once. Each time the deb-src entries must be what the machine's
# deb entries say, with the same options, and apt must read them beside the machine's own
# entries: an entry for the same archive with other options makes apt 2.6 (Debian 12) refuse
# every command, and apt 3.0 (Debian 13) fetch without the machine's key.
set -euo pipefail
# With "damaged" set, the entries lose their options, as a fault of the script would lose them
# (the self-check below).
entries() {
    if [ -z "${damaged:-}" ]; then
        bash "$(dirname "$0")/../../scripts/debian-entries.sh" "$@"
    else
        bash "$(dirname "$0")/../../scripts/debian-entries.sh" "$@" |
            sed -e '/^Signed-By:/d' -e 's/ \[[^]]*\]//'
    fi
}
source "$(dirname "$0")/../support/script-test.sh"

keyring=/usr/share/keyrings/debian-archive-keyring.gpg
deb822="Types: deb
URIs: http://deb.debian.org/debian
Suites: bookworm bookworm-updates
Components: main contrib
Signed-By: $keyring

# a comment between stanzas
Types: deb
URIs: http://deb.debian.org/debian-security
Suites: bookworm-security
Components: main
Signed-By: $keyring

Types: deb
URIs: http://deb.debian.org/debian
Suites: bookworm-backports
Components: main
Enabled: no
Signed-By: $keyring

Types: deb
URIs: https://deb.example.org/node
Suites: nodistro
Components: main"
# Signed-By may hold the key itself, on continuation lines (" ." for an empty one), as a
# machine set up with extrepo or by hand may have it.
deb822_inline_key="Types: deb
URIs: http://deb.debian.org/debian
Suites: bookworm
Components: main
Signed-By:
 -----BEGIN PGP PUBLIC KEY BLOCK-----
 .
 mDMEZQ8AABYJKwYBBAHaRw8BAQdAZmFrZSBrZXkgZm9yIGEgdGVzdCBvbmx5IG5vdCBzaWduZWQ=
 =ZkFr
 -----END PGP PUBLIC KEY BLOCK-----"
one_line="# the archive
deb [signed-by=$keyring arch=amd64] http://deb.debian.org/debian bookworm main
deb http://deb.debian.org/debian-security bookworm-security main
deb https://deb.example.org/node nodistro main"
# Beside deb822 stanzas for the same archive, a one-line entry must agree with them; this one
# names another suite.
one_line_beside="deb [arch=amd64] http://deb.debian.org/debian bookworm-proposed-updates main"

# machine NAME FORMS...: an apt configuration folder with the sources of FORMS (deb822, one-line).
machine() {
    local etc=$scratch/$1
    shift
    mkdir -p "$etc/sources.list.d"
    for form in "$@"; do
        case $form in
            deb822) echo "$deb822" >"$etc/sources.list.d/debian.sources" ;;
            deb822-inline-key) echo "$deb822_inline_key" >"$etc/sources.list.d/debian.sources" ;;
            one-line) echo "$one_line" >"$etc/sources.list" ;;
            one-line-beside) echo "$one_line_beside" >"$etc/sources.list" ;;
        esac
    done
    echo "$etc"
}

# apt_reads ETC EXTRA_PARTS: whether apt reads the machine's sources with the extra entries
# beside them, as it would had they been written into the machine's sources.list.d.
apt_reads() {
    local etc=$1 parts=$2 dir
    dir=$(mktemp -d -p "$scratch")
    mkdir -p "$dir/lists/partial" "$dir/cache"
    cp "$parts"/* "$etc/sources.list.d"/* "$dir/" 2>/dev/null || true
    apt-get -o "Dir::Etc::SourceList=$etc/sources.list" -o "Dir::Etc::SourceParts=$dir" \
        -o "Dir::State::Lists=$dir/lists" -o "Dir::Cache=$dir/cache" indextargets \
        >"$dir/apt.log" 2>&1 || { cat "$dir/apt.log"; return 1; }
}

# check NAME FORMS... -- EXPECTED_STANZAS -- EXPECTED_LINES
check() {
    local name=$1 forms=() etc parts stanzas lines
    shift
    while [ "$1" != -- ]; do forms+=("$1"); shift; done
    shift
    stanzas=$1 lines=$3
    etc=$(machine "$name" "${forms[@]}")
    parts=$scratch/$name-parts
    mkdir -p "$parts"
    entries deb-src stanzas "$etc" >"$parts/zelvato-src.sources"
    entries deb-src lines "$etc" >"$parts/zelvato-src.list"
    [ "$(cat "$parts/zelvato-src.sources")" = "$stanzas" ] ||
        fail "$name: the stanzas are"$'\n'"$(cat "$parts/zelvato-src.sources")"
    [ "$(cat "$parts/zelvato-src.list")" = "$lines" ] ||
        fail "$name: the lines are"$'\n'"$(cat "$parts/zelvato-src.list")"
    apt_reads "$etc" "$parts" || fail "$name: apt refuses the sources with them"
}

deb822_src="Types: deb-src
URIs: http://deb.debian.org/debian
Suites: bookworm bookworm-updates
Components: main contrib
Signed-By: $keyring

Types: deb-src
URIs: http://deb.debian.org/debian-security
Suites: bookworm-security
Components: main
Signed-By: $keyring"
one_line_src="deb-src [signed-by=$keyring arch=amd64] http://deb.debian.org/debian bookworm main
deb-src http://deb.debian.org/debian-security bookworm-security main"

check "deb822 with Signed-By" deb822 -- "$deb822_src" -- ""
check "one-line" one-line -- "" -- "$one_line_src"
check "deb822 with the key itself" deb822-inline-key -- "${deb822_inline_key/Types: deb/Types: deb-src}" -- ""
check "both forms" deb822 one-line-beside -- "$deb822_src" -- \
    "deb-src [arch=amd64] http://deb.debian.org/debian bookworm-proposed-updates main"

# The bare form (the fresh-machine root's mirrors): every suite a line, no options.
bare=$(entries deb bare "$(machine bare deb822 one-line-beside)")
expected="deb http://deb.debian.org/debian bookworm main contrib
deb http://deb.debian.org/debian bookworm-updates main contrib
deb http://deb.debian.org/debian-security bookworm-security main
deb http://deb.debian.org/debian bookworm-proposed-updates main"
[ "$bare" = "$expected" ] || fail "bare: the lines are"$'\n'"$bare"

# The fault this guards against, entries without the machine's Signed-By: the checks above fail
# on it, whatever apt makes of such entries.
checks=6
# fails_damaged CHECK_ARGUMENTS...: whether that check fails on damaged entries. Its failures are
# its own (a local of its own that check's fail counts), not the run's.
fails_damaged() {
    local failures=0 damaged=1
    check "$@" >/dev/null
    [ "$failures" -gt 0 ]
}
if ! fails_damaged "damaged stanzas" deb822 -- "$deb822_src" -- "" ||
    ! fails_damaged "damaged key" deb822-inline-key -- \
        "${deb822_inline_key/Types: deb/Types: deb-src}" -- "" ||
    ! fails_damaged "damaged lines" one-line -- "" -- "$one_line_src"; then
    fail "entries that lost the machine's options passed: these checks cannot see the fault"
fi

# apt 2.6 itself refuses a later entry that leaves Signed-By out, as a contradiction; apt 3.0
# reads it (and would fetch the sources unchecked by the machine's key).
apt_version=$(apt-get --version | awk 'NR == 1 { print $2 }')
if dpkg --compare-versions "$apt_version" lt 3.0; then
    checks=$((checks + 1))
    parts=$scratch/conflict-parts
    mkdir -p "$parts"
    echo "deb-src http://deb.debian.org/debian bookworm main" >"$parts/zz-deb-src.list"
    if apt_reads "$(machine conflict deb822)" "$parts" >/dev/null; then
        fail "apt $apt_version read an entry that contradicts the machine's"
    fi
fi

echo "$((checks - failures)) passed, $failures failed"
[ "$failures" -eq 0 ]
