#!/usr/bin/env bash
# debian/control and debian/changelog name the version, description, home page and maker that
# project() in CMakeLists.txt names.
#
#   debian-agrees.sh DEBIAN_DIR VERSION DESCRIPTION HOMEPAGE MAINTAINER
set -uo pipefail
debian=$1
failed=0
agree() {
    if [ "$2" = "$3" ]; then echo "$1: $2"; else echo "FAIL: $1 is '$2', not '$3'"; failed=1; fi
}
field() { sed -n "s/^$1: //p" "$debian/control" | head -n1; }
agree "changelog version" "$(dpkg-parsechangelog -l "$debian/changelog" -S Version)" "$2"
agree "synopsis" "$(field Description)" "$3"
agree "Homepage" "$(field Homepage)" "$4"
agree "Maintainer" "$(field Maintainer)" "$5"
agree "changelog maintainer" "$(dpkg-parsechangelog -l "$debian/changelog" -S Maintainer)" "$5"
exit "$failed"
