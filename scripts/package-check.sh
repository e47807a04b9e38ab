#!/usr/bin/env bash
# Builds the Debian package the one way it is built (scripts/deb.sh: dpkg-buildpackage), checks
# it with Debian's own tools, installs it with apt, and checks that the installed program starts
# from its desktop entry and stays up until it is closed. Installs system-wide: the test command
# runs it on CI, or when ZELVATO_PACKAGE_TEST=1.
set -euo pipefail
cd "$(dirname "$0")/.."

sudo=()
if [ "$(id -u)" -ne 0 ]; then
    sudo=(sudo)
fi

bash scripts/deb.sh build-deb
version=$(dpkg-parsechangelog -S Version)
obj=$(find build-deb/zelvato-"$version" -maxdepth 1 -type d -name 'obj-*' | head -n1)
# The application id, as the build defines it.
app_id=$(sed -n 's/^#define ZELVATO_APP_ID "\(.*\)"$/\1/p' "$obj/src/shell/ZelvatoConfig.h")
[ -n "$app_id" ] || { echo "package check: no application id in $obj" >&2; exit 1; }
deb=dist/deb/zelvato_${version}_$(dpkg --print-architecture).deb
[ -f "dist/deb/zelvato-dbgsym_${version}_$(dpkg --print-architecture).deb" ] || {
    echo "package check: no -dbgsym package beside $deb" >&2
    exit 1
}
(cd dist/deb && sha256sum --check --quiet SHA256SUMS)

# Debian's policy checker on the upload as a whole (both packages): no error and no warning;
# whatever else it says, down to its pedantic tags, is printed.
changes=$(ls dist/deb/*.changes)
lintian_status=0
lintian_out=$(lintian --pedantic --info --fail-on error,warning "$changes" 2>&1) ||
    lintian_status=$?
lintian_out=$(grep -v '^running with root privileges' <<<"$lintian_out" || true)
if [ "$lintian_status" -ne 0 ]; then
    echo "$lintian_out" >&2
    echo "package check: lintian found errors or warnings" >&2
    exit 1
fi
echo "lintian --pedantic $(basename "$changes"): ${lintian_out:-no tags}"
echo "Installing $deb"
DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq "./$deb" >/dev/null

# Debian's hardening, in the installed binary and in how debhelper compiled it (with the flags
# of dpkg-buildflags, debian/rules). Two of hardening-check's checks cannot pass for any program
# built on bookworm, so they are left out: glibc's start files carry no CET note, so no program
# here is marked for control-flow protection (/usr/bin/ls is not either); and the only copies in
# this program are libstdc++'s built-in ones into buffers of unknown size, which _FORTIFY_SOURCE
# leaves as plain calls.
# Stack-clash probes only show in a function with a large frame, and this program has none.
# All three are asked for in every compile of the program's own code, and that is checked below.
hardening-check --nofortify --nocfprotection /usr/bin/zelvato || {
    echo "package check: /usr/bin/zelvato is not hardened" >&2
    exit 1
}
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

for file in /usr/bin/zelvato /usr/share/applications/$app_id.desktop \
    /usr/share/doc/zelvato/copyright /usr/share/doc/zelvato/changelog.gz \
    /usr/share/man/man1/zelvato.1.gz \
    /usr/share/metainfo/$app_id.metainfo.xml \
    /usr/share/icons/hicolor/scalable/apps/$app_id.svg; do
    [ -f "$file" ] || { echo "package check: $file is missing" >&2; exit 1; }
done
# Every icon size that the sources hold.
for icon in resources/icons/zelvato-*.png; do
    size=${icon##*-}
    size=${size%.png}
    file=/usr/share/icons/hicolor/${size}x${size}/apps/$app_id.png
    [ -f "$file" ] || { echo "package check: $file is missing" >&2; exit 1; }
done
desktop-file-validate /usr/share/applications/$app_id.desktop
appstreamcli validate --pedantic --no-net /usr/share/metainfo/$app_id.metainfo.xml >/dev/null
# The installed launcher's texts, in English and in Persian, as the desktop reads them.
/usr/bin/python3 tests/launcher/launcher-texts.py /usr/share/applications/$app_id.desktop \
    /usr/share/metainfo/$app_id.metainfo.xml >/dev/null

# Started as the launcher starts it: the installed desktop entry's Exec line, found on PATH.
exec_line=$(sed -n 's/^Exec=//p' /usr/share/applications/$app_id.desktop)
[ "$(command -v "${exec_line%% *}")" = /usr/bin/zelvato ] || {
    echo "package check: the desktop entry starts '$exec_line', not /usr/bin/zelvato" >&2
    exit 1
}
# shellcheck disable=SC2086 # the Exec line is a command line
QT_QPA_PLATFORM=offscreen $exec_line >/dev/null 2>&1 &
pid=$!
sleep 3
if ! kill -0 "$pid" 2>/dev/null; then
    wait "$pid" || true
    echo "package check: the installed program did not stay up" >&2
    exit 1
fi
kill -TERM "$pid"
wait "$pid" 2>/dev/null || true
echo "package check: installed $(basename "$deb"); started from its desktop entry, it stayed up until closed"
