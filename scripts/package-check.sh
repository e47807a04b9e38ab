#!/usr/bin/env bash
# Builds the Debian package from an existing build folder, installs it with apt, and checks that
# the installed program starts and stays up until it is closed. Installs system-wide: the test
# command runs it on CI, or when ZELVATO_PACKAGE_TEST=1.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}

sudo=()
if [ "$(id -u)" -ne 0 ]; then
    sudo=(sudo)
fi

rm -f "$build"/zelvato_*.deb
(cd "$build" && cpack -G DEB >/dev/null)
deb=$(ls "$build"/zelvato_*_*.deb)
echo "Installing $deb"
DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq "./$deb" >/dev/null

for file in /usr/bin/zelvato /usr/share/applications/example.quorinex.Zelvato.desktop \
    /usr/share/metainfo/example.quorinex.Zelvato.metainfo.xml \
    /usr/share/icons/hicolor/48x48/apps/example.quorinex.Zelvato.png \
    /usr/share/icons/hicolor/scalable/apps/example.quorinex.Zelvato.svg; do
    [ -f "$file" ] || { echo "package check: $file is missing" >&2; exit 1; }
done
appstreamcli validate --no-net /usr/share/metainfo/example.quorinex.Zelvato.metainfo.xml >/dev/null

QT_QPA_PLATFORM=offscreen /usr/bin/zelvato >/dev/null 2>&1 &
pid=$!
sleep 3
if ! kill -0 "$pid" 2>/dev/null; then
    wait "$pid" || true
    echo "package check: the installed program did not stay up" >&2
    exit 1
fi
kill -TERM "$pid"
wait "$pid" 2>/dev/null || true
echo "package check: installed $(basename "$deb"); the program started and stayed up until closed"
