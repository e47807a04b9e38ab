#!/usr/bin/env bash
# Builds Zelvato for 64-bit Windows on Debian and packs it twice: dist/zelvato-VERSION-win64.zip,
# the program with the Qt and compiler runtime DLLs it needs, ready to unzip and run anywhere;
# and dist/zelvato-VERSION-win64.msi, the same folder as a Windows Installer package.
#
#   bash scripts/windows.sh          build and pack
#   bash scripts/windows.sh test     ... then run the Windows tests under Wine
#
# The first run builds Qt for Windows from Debian's sources into a cache outside the checkout
# (scripts/windows-qt.sh, about a quarter of an hour on 2 cores); later runs reuse it.
#
# The same commit gives the same bytes (scripts/reproducible.sh checks it): every file in the
# packages carries SOURCE_DATE_EPOCH (the last commit's time unless set) as its time, the zip's
# entries are in name order with no extra metadata, and the installer's dates and package code
# come from that time and from the files it holds.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD

bash scripts/setup.sh windows
qt=$(bash scripts/windows-qt.sh | tail -n1)

if [ -z "${SOURCE_DATE_EPOCH:-}" ]; then
    SOURCE_DATE_EPOCH=$(git log -1 --format=%ct)
fi
export SOURCE_DATE_EPOCH

werror=OFF
[ "${CI:-}" = "true" ] && werror=ON
# The tests are built only to be run.
tests=OFF
[ "${1:-}" = "test" ] && tests=ON
build=build-windows
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE="$qt/lib/cmake/Qt6/qt.toolchain.cmake" \
    -DQT_CHAINLOAD_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" \
    -DZELVATO_WERROR="$werror" -DZELVATO_TESTS="$tests" >/dev/null
cmake --build "$build" -j "$(nproc)"

version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
name=zelvato-$version-win64
stage=$build/stage
rm -rf "$stage"
cmake --install "$build" --prefix "$stage/$name" --strip >/dev/null
# The DLLs come with their symbols; a program ships without them.
find "$stage/$name" -iname '*.dll' -exec x86_64-w64-mingw32-strip --strip-unneeded {} +
# No link times, and each file as a signing tool leaves it without its signature: built here or
# elsewhere, signed or not, the same bytes.
find "$stage/$name" \( -iname '*.dll' -o -iname '*.exe' \) -print0 | LC_ALL=C sort -z |
    xargs -0 python3 scripts/pe-finish.py
# Signed with Authenticode before it is packed, so the zip and the installer carry the signed
# program; the installer itself once it is built.
signing=no
if [ -n "${ZELVATO_SIGN_PKCS12:-}" ] && [ -n "${ZELVATO_SIGN_PASSWORD_FILE:-}" ]; then
    signing=yes
    bash scripts/windows-sign.sh "$stage/$name/zelvato.exe"
else
    echo "Not signed: set ZELVATO_SIGN_PKCS12 and ZELVATO_SIGN_PASSWORD_FILE to sign the program"
fi
printf '%s\r\n' "Zelvato $version for 64-bit Windows." \
    "Extract this folder (Extract all...) before starting zelvato.exe: started from inside the" \
    "zip, Windows finds none of the DLLs beside it. To install it instead, use $name.msi." \
    >"$stage/$name/README.txt"
# One time and one set of permissions for everything packed, whenever and however it was built.
find "$stage/$name" -type d -exec chmod 0755 {} +
find "$stage/$name" -type f -exec chmod 0644 {} +
find "$stage/$name" -exec touch -h -d "@$SOURCE_DATE_EPOCH" {} +

mkdir -p dist
rm -f "dist/$name.zip" "dist/$name.msi"
bash scripts/windows-msi.sh "$stage/$name" "$version" "dist/$name.msi"
[ "$signing" = no ] || bash scripts/windows-sign.sh "dist/$name.msi"
echo "dist/$name.msi: $(du -k "dist/$name.msi" | cut -f1) KiB"
(cd "$stage" && find "$name" -type f | LC_ALL=C sort >zip-files &&
    cmake -E tar cf "$root/dist/$name.zip" --format=zip \
        --files-from=zip-files)
# Debian's tool for it takes out what the archiver records of the machine (owners, access
# times); DOS times are local times, so it writes them in UTC.
TZ=UTC strip-nondeterminism --type zip --timestamp "$SOURCE_DATE_EPOCH" "dist/$name.zip" >/dev/null
echo "dist/$name.zip: $(du -k "dist/$name.zip" | cut -f1) KiB"
# The checksums of what this command makes, for whoever downloads them to compare.
(cd dist && sha256sum "$name.msi" "$name.zip" >SHA256SUMS)
echo "dist/SHA256SUMS"

if [ "${1:-}" = "test" ]; then
    (cd dist && sha256sum --check --quiet SHA256SUMS)
    bash scripts/windows-test.sh "$build" "dist/$name.zip" "dist/$name.msi" "$stage/$name"
fi
