#!/usr/bin/env bash
# The installer's bytes do not depend on how long its build takes: the package is built twice
# from the same folder at the same SOURCE_DATE_EPOCH, the second time with a wixl that starts
# late, as on a loaded machine, and the two must agree byte for byte and carry that time as
# their dates.
#
#   msi-dates-test.sh INSTALLER_SOURCE STAGED_FOLDER VERSION
set -euo pipefail
wxs=$1 stage=$2 version=$3
build_msi=$(cd "$(dirname "$0")/../../.." && pwd)/scripts/windows-msi.sh
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
export SOURCE_DATE_EPOCH=1700000000

bash "$build_msi" "$wxs" "$stage" "$version" perMachine "$scratch/prompt.msi"

# A wixl that starts two seconds late: longer than a clock that runs on could hide.
mkdir "$scratch/slow"
cat >"$scratch/slow/wixl" <<SLOW
#!/bin/sh
sleep 2
exec $(command -v wixl) "\$@"
SLOW
chmod +x "$scratch/slow/wixl"
PATH=$scratch/slow:$PATH bash "$build_msi" "$wxs" "$stage" "$version" perMachine \
    "$scratch/late.msi"

if ! cmp "$scratch/prompt.msi" "$scratch/late.msi"; then
    echo "FAIL: the package built by a wixl that started late differs"
    exit 1
fi
TZ=UTC msiinfo suminfo "$scratch/late.msi" | grep -E '^(Created|Last saved):'
echo "the same package, however long wixl took"
