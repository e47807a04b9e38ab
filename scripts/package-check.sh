#!/usr/bin/env bash
# Builds the Debian package the one way it is built (scripts/deb.sh: dpkg-buildpackage), checks
# the build with Debian's own tools, then installs it with apt and runs its autopkgtests
# (debian/tests) against the installed package. Installs system-wide: the test command runs it
# on CI, or when ZELVATO_PACKAGE_TEST=1.
#
#   package-check.sh [--built]   (--built: deb.sh has just built it, in build-deb and dist/deb)
set -euo pipefail
source "$(dirname "$0")/lib.sh"

[ "${1:-}" = --built ] || bash scripts/deb.sh build-deb
version=$(dpkg-parsechangelog -S Version)
arch=$(dpkg --print-architecture)
[ -f "dist/deb/zelvato-dbgsym_${version}_$arch.deb" ] || {
    echo "package check: no -dbgsym package beside the program's" >&2
    exit 1
}
(cd dist/deb && sha256sum --check --quiet SHA256SUMS)

# A fresh machine where only the run command ran has what the installed program depends on.
bash tests/packaging/run-command-installs.sh "dist/deb/zelvato_${version}_$arch.deb"

# Debian's policy checker on the upload as a whole (both packages): no error and no warning;
# whatever else it says, down to its pedantic tags, is printed.
changes=$(ls dist/deb/*.changes)
status=0
tags=$(lintian --pedantic --info --fail-on error,warning "$changes" 2>&1) || status=$?
tags=$(grep -v '^running with root privileges' <<<"$tags" || true)
if [ "$status" -ne 0 ]; then
    echo "$tags" >&2
    echo "package check: lintian found errors or warnings" >&2
    exit 1
fi
echo "lintian --pedantic $(basename "$changes"): ${tags:-no tags}"

# Debian's hardening flags (dpkg-buildflags through debhelper, and debian/rules) in every compile
# of the program's own code; stack-clash probes only show in a function with a large frame,
# which this program has none of, so the installed binary cannot show them.
obj=$(find "build-deb/zelvato-$version" -maxdepth 1 -type d -name 'obj-*' | head -n1)
python3 - "$obj/compile_commands.json" <<'PY'
import json, sys
missing = [c["file"] for c in json.load(open(sys.argv[1]))
           if "/src/" in c["file"] and not all(
               flag in c["command"] for flag in
               ("-D_FORTIFY_SOURCE=2", "-fstack-clash-protection", "-fcf-protection",
                "-fstack-protector-strong"))]
if missing:
    sys.exit("package check: compiled without Debian's hardening flags: " + ", ".join(missing))
PY

# Installed with apt, then tested as installed. autopkgtest makes a package archive of the .deb
# in a temporary folder, which apt reads as its own user (_apt): a folder of its own that every
# user can enter, whatever the caller's TMPDIR is (a route's own, or one made by mktemp -d, lets
# no other user in).
archive_folder=$(mktemp -d /var/tmp/zelvato-autopkgtest.XXXXXX)
chmod 755 "$archive_folder"
trap 'as_root rm -rf "$archive_folder"' EXIT
logged build-deb/autopkgtest.log as_root env TMPDIR="$archive_folder" autopkgtest \
    "build-deb/zelvato-$version" "dist/deb/zelvato_${version}_$arch.deb" -- null
sed -n '/@@@ summary/,$p' build-deb/autopkgtest.log | grep -E '^[a-z-]+ +(PASS|FAIL|SKIP)'
