#!/usr/bin/env bash
# Installs what Zelvato needs on Debian 12. Safe to run again: it asks apt only when something
# is missing.
#
#   setup.sh program    what building and running the program needs (the run command)
#   setup.sh            that, and what every test on Linux needs (the test command)
#   setup.sh windows    that, and what the Windows build and its tests under Wine need
#   setup.sh wine       the test command's packages and what the Windows tests alone need: for a
#                       root that runs this machine's Windows build (scripts/debian-root.sh)
#   setup.sh --list ... prints the packages that one would install, a line each, and installs
#                       nothing
set -euo pipefail
source "$(dirname "$0")/lib.sh"
list=''
[ "${1:-}" != --list ] || { list=1; shift; }

# control_packages program|all: what debian/control says. "program": the build's own
# dependencies (not those of the nocheck build profile, which only its tests need) and what the
# installed program depends on by name; "all": every build dependency, debhelper included.
control_packages() {
    awk -v mode="$1" '
        /^[^ \t]/ { field = tolower(substr($0, 1, index($0, ":") - 1)) }
        field != "build-depends" && field != "depends" { next }
        { sub(/^[^ \t][^:]*:/, ""); n = split($0, entries, ",") }
        { for (i = 1; i <= n; i++) {
              entry = entries[i]
              if (entry ~ /\$\{/ || (mode == "program" && entry ~ /<!nocheck>/)) continue
              gsub(/\([^)]*\)|<[^>]*>|\[[^]]*\]|[ \t]/, "", entry)
              if (entry == "debhelper-compat") { if (mode == "program") continue; entry = "debhelper" }
              if (entry != "") print entry } }' debian/control | sort -u
}

# Debian's build-essential is every package's implied build dependency; of it the build uses the
# compiler alone. Every build compiles through the compiler cache (scripts/lib.sh).
mapfile -t packages < <(printf '%s\n' g++ ccache; control_packages "${1:-all}")
[ "${1:-}" = program ] || packages+=(
    clang libclang-rt-dev # the fuzz target (libFuzzer)
    clang-format shellcheck # the style check
    libbenchmark-dev
    libicu-dev          # the benchmarks compare the engine with ICU
    xvfb xauth          # a virtual display for screenshots and window checks
    openbox icewm xdotool x11-utils # window managers and X tools for the real-desktop tests
    qt6ct qt6-gtk-platformtheme # dark desktop colours that the readability tests run under
    at-spi2-core dbus python3-pyatspi gir1.2-atspi-2.0 # the screen reader's view (AT-SPI)
    orca speech-dispatcher speech-dispatcher-espeak-ng espeak-ng # a real screen reader's speech
    qt6-wayland mutter weston # the program as a Wayland client, on two compositors (ctest -L
    pipewire wireplumber gstreamer1.0-pipewire gstreamer1.0-tools gstreamer1.0-plugins-good
    imagemagick         # wayland): their seats and pictures of their screens
    gir1.2-appstream-1.0 # reads the launcher's texts as a software centre does
    binutils-mingw-w64-x86-64 # compiles the Windows resource script in the tests
    g++-mingw-w64-x86-64-win32 mingw-w64-x86-64-dev # checks the Windows-only sources
    build-essential dpkg-dev file # builds and checks the Debian package (dpkg-buildpackage
                        # asks for build-essential, implied by every package)
    lintian devscripts autopkgtest # Debian's policy, hardening and installed-package checks
    wixl msitools       # the Windows packing scripts, tested here on a stand-in program:
    osslsigncode openssl # the installer, its signatures and the throwaway keys that test them,
    faketime strip-nondeterminism # its dates, and the zip's
    python3-jsonschema python3-yaml # the package managers' manifests and the bills of
                        # materials, against their official schemas
)

# What the Windows tests under Wine need, wherever the program was built.
wine_tests=(
    wine wine64         # runs the Windows program and its tests,
    fonts-wine          # with the fonts a Windows has (Tahoma, ...), which Wine only recommends
    icoutils            # reads the executable's icon resources (wrestool)
    xclip               # the desktop's clipboard (imagemagick, above, photographs it)
    zip unzip
)
[ "${1:-}" != wine ] || packages+=("${wine_tests[@]}")
# "setup.sh windows" adds what the Windows build and its tests under Wine need.
if [ "${1:-}" = "windows" ]; then
    packages+=(
        g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix # Qt needs the posix thread model
        qt6-base-dev-tools  # moc, uic and rcc of the same Qt version, run on this machine
        "${wine_tests[@]}"
        reprotest disorderfs locales-all # build twice, varied, and compare
        diffoscope-minimal  # shows a difference
    )
fi

if [ -n "$list" ]; then
    printf '%s\n' "${packages[@]}"
    exit 0
fi

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]} == 0)); then
    cache_note "apt: nothing to install"
    exit 0
fi

# Another apt (a machine's own unattended upgrades) may hold the package manager's locks for a
# while: wait for it, ten minutes at most, then say what apt said.
apt_get() {
    local waited=0 output
    until output=$(as_root env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=60 \
                       -qq "$@" 2>&1); do
        if ! grep -q "Could not get lock" <<<"$output" || [ "$waited" -ge 600 ]; then
            echo "$output" >&2
            return 1
        fi
        echo "Waiting for another package manager to finish (${waited} s) ..."
        sleep 10
        waited=$((waited + 10))
    done
}
echo "Installing: ${missing[*]}"
apt_get update
apt_get install -y --no-install-recommends "${missing[@]}"
cache_note "apt: installed ${#missing[@]} packages"
