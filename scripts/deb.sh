#!/usr/bin/env bash
# Builds the Debian package as Debian builds one: dpkg-buildpackage and debhelper (debian/), in a
# clean copy of the sources, with SOURCE_DATE_EPOCH from the last commit, so that the same commit
# gives the same bytes. Leaves in dist/deb/ the package, its debug symbols (-dbgsym), the
# .changes and .buildinfo files, and SHA256SUMS of the two packages.
#
#   deb.sh [WORK_DIR]        (build-deb unless given; the copy and the build stay there)
#
# DEB_BUILD_OPTIONS=nocheck leaves out building and running the tests.
#
# It compiles everything itself, as anyone who builds the source package does: an object from the
# compiler cache names its sources relative to the checkout (CCACHE_BASEDIR), so the program's
# debug information, and with it the build id in the program and in its -dbgsym package, would
# differ from that of a build without the cache.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
export CCACHE_DISABLE=1
work=$(realpath -m "${1:-build-deb}")
bash scripts/setup.sh

version=$(dpkg-parsechangelog -S Version)
rm -rf "$work"
bash scripts/copy-sources.sh "$work/zelvato-$version"
echo "Building the Debian package $version (SOURCE_DATE_EPOCH=$SOURCE_DATE_EPOCH) in $work ..."
(cd "$work/zelvato-$version" && logged "$work/build.log" dpkg-buildpackage -us -uc -b)

rm -rf dist/deb && mkdir -p dist/deb
cp "$work"/*.deb "$work"/*.changes "$work"/*.buildinfo dist/deb/
(cd dist/deb && sha256sum -- *.deb >SHA256SUMS && du -k -- *.deb)
