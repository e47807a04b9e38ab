# shellcheck shell=bash
# What the tests of the Windows packages share. Sourced, not run, after `set -euo pipefail`: the
# helpers of harness/wine.sh and drive_program, this folder in $here, a scratch folder removed on
# exit (with the Wine server of its prefixes), fail, which notes a failure in $failed and goes
# on, and msiexec.
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$here/../../../harness/wine.sh"
source "$here/drive-program.sh"
: "${DISPLAY:?needs a display with a window manager}"
wine_scratch
unset WINEPATH # the DLLs come from the program's folder, nowhere else

failed=0
fail() { echo "FAIL: $*"; failed=1; }

# msiexec ACTION PACKAGE: Windows Installer, quietly, on a package of this machine.
msiexec() { wine msiexec "$1" "$(wine_path "$2")" /qn; }
