# What the tests of the Windows packages share. Sourced, not run, after `set -euo pipefail`:
# the staged folder and the package from scripts/windows-test.sh in $stage and $msi, this folder
# in $here, Wine's helpers and drive_program, a scratch folder removed on exit (with the Wine
# server of its prefixes), and fail, which notes a failure in $failed and goes on.
stage=${ZELVATO_WINDOWS_STAGE:?set by scripts/windows-test.sh}
msi=${ZELVATO_WINDOWS_MSI:?set by scripts/windows-test.sh}
: "${DISPLAY:?needs a display with a window manager}"

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$here/../../scripts/wine.sh"
source "$here/drive-program.sh"
scratch=$(mktemp -d)
unset WINEPATH
trap 'wineserver -k 2>/dev/null || true; rm -rf "$scratch"' EXIT

failed=0
fail() { echo "FAIL: $*"; failed=1; }
