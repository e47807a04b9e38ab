#!/usr/bin/env bash
# Builds the Debian package as Debian builds one: dpkg-buildpackage and debhelper (debian/), in a
# clean copy of the sources, with SOURCE_DATE_EPOCH from the last commit, so that the same commit
# gives the same bytes. Leaves in dist/deb/ the package, its debug symbols (-dbgsym), the
# .changes and .buildinfo files, and SHA256SUMS of the two packages.
#
#   deb.sh [WORK_DIR]        (build-deb unless given; the copy and the build stay there)
#
# DEB_BUILD_OPTIONS=nocheck leaves out building and running the tests.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
work=$(realpath -m "${1:-build-deb}")

bash scripts/setup.sh

version=$(dpkg-parsechangelog -S Version)
source_dir=$work/zelvato-$version
rm -rf "$work"
bash scripts/copy-sources.sh "$source_dir"

if [ -z "${SOURCE_DATE_EPOCH:-}" ]; then
    SOURCE_DATE_EPOCH=$(git log -1 --format=%ct)
fi
export SOURCE_DATE_EPOCH
echo "Building the Debian package $version (SOURCE_DATE_EPOCH=$SOURCE_DATE_EPOCH) in $work ..."
(cd "$source_dir" && dpkg-buildpackage -us -uc -b) >"$work/build.log" 2>&1 || {
    tail -n 60 "$work/build.log" >&2
    echo "deb: dpkg-buildpackage failed (the whole log: $work/build.log)" >&2
    exit 1
}

out=$root/dist/deb
rm -rf "$out"
mkdir -p "$out"
cp "$work"/*.deb "$work"/*.changes "$work"/*.buildinfo "$out/"
(cd "$out" && sha256sum -- *.deb >SHA256SUMS)
for file in "$out"/*.deb; do
    echo "dist/deb/$(basename "$file"): $(du -k "$file" | cut -f1) KiB"
done
echo "dist/deb/SHA256SUMS"
